/*
 * Tests WriteDxf, which turns a Drawing into R12 DXF bytes in code page 949 with CR LF line ends,
 * and SaveDxfFile, which writes those bytes to a path. Most tests write a drawing and then read it
 * back with ReadDxf or walk the output with DxfTagReader. They check that the file round-trips,
 * that lines fit 255 bytes without control characters, and that style names, layer names and
 * colours come out valid. Non-finite numbers and failed writes must throw DxfWriteError and leave
 * an existing file untouched. The last test hands the saved file to an outside reader when one is
 * available.
 */
#include "platform/cad/dxf_writer.h"

#include "cad_printers.h"
#include "dxf_probe.h"
#include "platform/cad/dxf_reader.h"
#include "platform/cad/dxf_tags.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <limits>

namespace cad {
namespace {

// Views the array's bytes without copying, so the view is valid only while the array lives.
std::string_view View(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

Entity Make(Shape shape, const QString& layer = QStringLiteral("0"), int color = kColorByLayer) {
  Entity e;
  e.shape = std::move(shape);
  e.layer = layer;
  e.color = color;
  return e;
}

// Height is fixed at 2.5. When the alignment uses the alignment point, "at" becomes that point and
// PlaceText is applied to the text; otherwise both points are "at".
TextShape Text(const QString& value, Vec3 at, std::uint8_t h, std::uint8_t v, int style = -1) {
  TextShape t;
  t.value = value;
  t.height = 2.5;
  t.hAlign = h;
  t.vAlign = v;
  t.style = style;
  if (t.UsesAlignmentPoint()) {
    t.alignment = at;
    PlaceText(t);
  } else {
    t.insertion = t.alignment = at;
  }
  return t;
}

// A page-like drawing with one entity of every kind, Korean and foreign texts, three styles (one
// unnamed, one with a Korean name) and layers of several colours.
Drawing Sample() {
  // A fresh Drawing already holds a layer at index 0, so only the other layers are added here.
  Drawing d;
  d.AddLayer(Layer{QStringLiteral("C020"), 3, false});
  d.AddLayer(Layer{QStringLiteral("_PtNo"), 1, false});
  d.AddLayer(Layer{QStringLiteral("Frozen"), 5, true});
  // The first style has no name, which the writer must replace with a valid one.
  d.AddStyle(TextStyle{QString(), QStringLiteral("굴림"), QStringLiteral("굴림")});
  d.AddStyle(TextStyle{QStringLiteral("본문"), QStringLiteral("돋움"), QStringLiteral("돋움"), 0.0, 0.9});
  d.AddStyle(TextStyle{QStringLiteral("STANDARD"), QStringLiteral("txt"), QStringLiteral("txt")});
  d.AddEntity(Make(PointShape{{100.5, 200.25, 3.0}}, QStringLiteral("_PtNo")));
  d.AddEntity(Make(LineShape{{0, 0, 0}, {210, 297, 0}}, QStringLiteral("0"), kColorBlack));
  d.AddEntity(Make(CircleShape{{5, 6, 0}, 2.5}, QStringLiteral("C020")));
  d.AddEntity(Make(ArcShape{{5, 6, 0}, 2.5, 30, 300}, QStringLiteral("C020"), 1));
  d.AddEntity(Make(SolidShape{{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}}}, QStringLiteral("C020")));
  d.AddEntity(Make(PolylineShape{{{0, 0, 1.5}, {10, 0, 1.5}, {10, 5, 1.5}}, true, 0.35}, QStringLiteral("C020")));
  d.AddEntity(Make(PolylineShape{{{0, 0, 0}, {10, 0, 2}}, false, 0.0}, QStringLiteral("C020")));
  d.AddEntity(Make(Text(QStringLiteral("측점 P-1"), {20, 30, 0}, kAlignLeft, kAlignBaseline, 0), QStringLiteral("_PtNo")));
  d.AddEntity(Make(Text(QStringLiteral("실시간 이동측량 결과부"), {105, 280, 0}, kAlignCenter, kAlignBaseline, 1),
                   QStringLiteral("C020")));
  d.AddEntity(Make(Text(QStringLiteral("똠 \u0E01 ©"), {50, 60, 0}, kAlignRight, kAlignVMiddle, 2), QStringLiteral("0"), 1));
  d.AddEntity(Make(Text(QStringLiteral("top"), {70, 80, 0}, kAlignLeft, kAlignTop), QStringLiteral("C020")));
  return d;
}

// Style names are not compared because the writer may rename styles. Fonts and width factors must
// come back unchanged, and entities and layers must match exactly.
TEST(DxfWriterTest, WhatItWritesReadsBackAsTheSameDrawing) {
  const Drawing d = Sample();
  const auto back = ReadDxf(View(WriteDxf(d)));
  EXPECT_EQ(back->Entities(), d.Entities());
  EXPECT_EQ(back->Layers(), d.Layers());
  ASSERT_EQ(back->Styles().size(), d.Styles().size());
  for (std::size_t i = 0; i < d.Styles().size(); ++i) {
    EXPECT_EQ(back->Styles()[i].fontName, d.Styles()[i].fontName);
    EXPECT_EQ(back->Styles()[i].widthFactor, d.Styles()[i].widthFactor);
  }
}

TEST(DxfWriterTest, WritesR12InTheKoreanCodePage) {
  const QByteArray out = WriteDxf(Sample());
  // Group codes are right-aligned in three columns, and every line ends with CR LF.
  EXPECT_TRUE(out.contains("  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"));
  EXPECT_TRUE(out.contains("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_949\r\n"));
  EXPECT_TRUE(out.contains("\r\n\xC3\xF8\xC1\xA1 P-1\r\n"));  // "측점" in code page 949
  // Characters outside code page 949 are written as \U+ escapes.
  EXPECT_TRUE(out.contains("\r\n\x8C\x63 \\U+0E01 \\U+00A9\r\n"));
  EXPECT_TRUE(out.endsWith("  0\r\nEOF\r\n"));
}

// Every line of the file, split at its CR LF line ends.
std::vector<QByteArray> Lines(const QByteArray& out) {
  std::vector<QByteArray> lines;
  // A line without a trailing CR keeps all its bytes.
  for (const QByteArray& l : out.split('\n')) lines.push_back(l.endsWith('\r') ? l.chopped(1) : l);
  // The file's final CR LF leaves one empty element after the split, which is dropped.
  if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

TEST(DxfWriterTest, NoControlCharacterAndNoOverlongString) {
  Drawing d;
  // The value mixes control characters with 300 two-byte syllables, 600 bytes that must be cut.
  // The layer name holds a line feed and angle brackets.
  d.AddEntity(Make(Text(QStringLiteral("a\tb\r\nc\x01") + QString(300, u'가'), {0, 0, 0}, 0, 0),
                   QStringLiteral("bad\nlayer<>")));
  const QByteArray out = WriteDxf(d);
  for (const QByteArray& line : Lines(out)) {
    EXPECT_LE(line.size(), 255);
    // No byte below 0x20 may appear, which also forbids a stray CR or LF inside a value.
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line.toStdString();
  }
  const auto back = ReadDxf(View(out));
  const auto& t = std::get<TextShape>(back->Entities()[0].shape);
  // "a b  c " (7 bytes) plus 100 syllables is 207 bytes, well inside the cut, so at least that
  // prefix must survive.
  EXPECT_TRUE(t.value.startsWith(QStringLiteral("a b  c ") + QString(100, u'가')));
  // The line feed, "<" and ">" are each replaced by an underscore.
  EXPECT_EQ(back->Entities()[0].layer, QStringLiteral("bad_layer__"));
}

struct AlignCase {
  std::uint8_t h, v;
  bool alignmentPoint;
};

class DxfWriterAlignTest : public ::testing::TestWithParam<AlignCase> {};

// Groups 72 and 73 are written only for non-zero alignments, and in these cases point 11 appears
// whenever either alignment is non-zero.
TEST_P(DxfWriterAlignTest, AlignmentPointComesWithEveryAlignment) {
  const AlignCase c = GetParam();
  Drawing d;
  d.AddEntity(Make(Text(QStringLiteral("P1"), {10, 20, 0}, c.h, c.v)));
  const QByteArray out = WriteDxf(d);
  DxfTagReader tags(View(out));
  DxfTag tag;
  bool inText = false, has11 = false, has72 = false, has73 = false;
  while (tags.Next(tag)) {
    // Each group 0 starts a new entity, so only groups inside TEXT entities are counted.
    if (tag.code == 0) inText = DxfTrimmed(tag.value) == "TEXT";
    if (!inText) continue;
    has11 |= tag.code == 11;
    has72 |= tag.code == 72;
    has73 |= tag.code == 73;
    if (tag.code == 11) {
      // The alignment point written must be the point the text was placed at, x = 10.
      EXPECT_EQ(DxfReal(tag), 10.0);
    }
  }
  EXPECT_EQ(has11, c.alignmentPoint);
  EXPECT_EQ(has72, c.h != 0);
  EXPECT_EQ(has73, c.v != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfWriterAlignTest,
                         ::testing::Values(AlignCase{0, 0, false}, AlignCase{1, 0, true}, AlignCase{2, 0, true},
                                           AlignCase{0, 2, true}, AlignCase{1, 2, true}, AlignCase{4, 0, true}));

// Six styles: two without a name, one with a Korean name, two that differ only in case, and
// "Standard".
TEST(DxfWriterTest, StyleNamesAreUniqueAscii) {
  Drawing d;
  d.AddStyle(TextStyle{QString(), QStringLiteral("굴림"), QStringLiteral("굴림")});
  d.AddStyle(TextStyle{QString(), QStringLiteral("돋움"), QStringLiteral("돋움")});
  d.AddStyle(TextStyle{QStringLiteral("굴림"), QStringLiteral("굴림"), QStringLiteral("굴림")});
  d.AddStyle(TextStyle{QStringLiteral("style1"), QStringLiteral("x"), QStringLiteral("x")});
  d.AddStyle(TextStyle{QStringLiteral("STYLE1"), QStringLiteral("y"), QStringLiteral("y")});
  d.AddStyle(TextStyle{QStringLiteral("Standard"), QStringLiteral("txt"), QStringLiteral("txt")});
  for (int s = 0; s < 6; ++s) d.AddEntity(Make(Text(QStringLiteral("x"), {0, 0, 0}, 0, 0, s)));
  const QByteArray out = WriteDxf(d);

  DxfTagReader tags(View(out));
  DxfTag tag;
  std::string entry;
  std::vector<std::string> names;
  std::vector<std::string> used;
  // Collects every STYLE table name (group 2) and every style name a TEXT refers to (group 7).
  while (tags.Next(tag)) {
    if (tag.code == 0) entry = std::string(DxfTrimmed(tag.value));
    if (entry == "STYLE" && tag.code == 2) names.emplace_back(tag.value);
    if (entry == "TEXT" && tag.code == 7) used.emplace_back(tag.value);
  }
  ASSERT_EQ(names.size(), 6u);  // the drawing's "Standard" serves as the standard style
  std::set<std::string> upper;
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    // Each name must be non-empty, use only ASCII letters, digits, "_", "$" and "-", and differ
    // from the others ignoring case.
    for (char c : n) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '-') << n;
    std::string u = n;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(upper.insert(u).second) << "twice: " << n;
  }
  // The six texts must refer to six distinct styles, and each referred name must be one the table
  // defines.
  EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), 6u);
  for (const std::string& u : used) EXPECT_NE(std::find(names.begin(), names.end(), u), names.end()) << u;
}

TEST(DxfWriterTest, ColoursAreValidIndexes) {
  Drawing d;
  // Colour 0 cannot be a layer colour, so it must read back as black.
  d.LayerAt(0).color = 0;  // not a layer colour
  d.AddLayer(Layer{QStringLiteral("Off"), -3, false});
  // 300 is beyond the colour indexes and must come back black, while the negative −3 survives as
  // written.
  d.AddLayer(Layer{QStringLiteral("Wild"), 300, false});
  d.AddEntity(Make(PointShape{}, QStringLiteral("Off"), kColorBlack));
  d.AddEntity(Make(PointShape{}, QStringLiteral("Wild"), kColorByLayer));
  // The layer "Unlisted" must appear in the read-back drawing, and the out-of-range entity colour
  // 999 must become by-layer.
  d.AddEntity(Make(PointShape{}, QStringLiteral("Unlisted"), 999));
  const auto back = ReadDxf(View(WriteDxf(d)));
  ASSERT_EQ(back->Layers().size(), 4u);
  EXPECT_EQ(back->Layers()[0].color, kColorBlack);
  EXPECT_EQ(back->Layers()[1].color, -3);
  EXPECT_EQ(back->Layers()[2].color, kColorBlack);
  EXPECT_EQ(back->Layers()[3].name, QStringLiteral("Unlisted"));
  EXPECT_EQ(back->Entities()[0].color, kColorBlack);
  EXPECT_EQ(back->Entities()[1].color, kColorByLayer);
  EXPECT_EQ(back->Entities()[2].color, kColorByLayer);
}

// A reader that ignores case would merge "pts" and "PTS", so the first keeps its name and the
// second becomes "PTS_1".
TEST(DxfWriterTest, LayerNamesThatOneReaderWouldTakeForOneStayApart) {
  Drawing d;
  d.AddEntity(Make(PointShape{{1, 0, 0}}, QStringLiteral("pts")));
  d.AddEntity(Make(PointShape{{2, 0, 0}}, QStringLiteral("PTS")));
  const auto back = ReadDxf(View(WriteDxf(d)));
  ASSERT_EQ(back->Entities().size(), 2u);
  EXPECT_EQ(back->Entities()[0].layer, QStringLiteral("pts"));
  EXPECT_EQ(back->Entities()[1].layer, QStringLiteral("PTS_1"));
}

// One way to put a non-finite value into the sample drawing.
struct NotFinite {
  const char* name;
  std::function<void(Drawing&)> spoil;
};

class DxfWriterNotFiniteTest : public ::testing::TestWithParam<NotFinite> {};

TEST_P(DxfWriterNotFiniteTest, RefusesAndLeavesTheOldFile) {
  Drawing d = Sample();
  GetParam().spoil(d);
  // Writing to memory must throw. So must saving over an existing file, which must then still hold
  // its old bytes.
  EXPECT_THROW(WriteDxf(d), DxfWriteError);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.dxf"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  EXPECT_THROW(SaveDxfFile(d, path), DxfWriteError);
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The cases are NaN or infinity in a coordinate, a negative infinite radius, a text height, a
// float rotation and a style width factor.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfWriterNotFiniteTest,
    ::testing::Values(
        NotFinite{"point", [](Drawing& d) { d.AddEntity(Make(PointShape{{kNaN, 0, 0}})); }},
        NotFinite{"line", [](Drawing& d) { d.AddEntity(Make(LineShape{{0, 0, 0}, {0, kInf, 0}})); }},
        NotFinite{"radius", [](Drawing& d) { d.AddEntity(Make(CircleShape{{0, 0, 0}, -kInf})); }},
        NotFinite{"text height", [](Drawing& d) {
                    TextShape t;
                    t.value = QStringLiteral("x");
                    t.height = kNaN;
                    d.AddEntity(Make(t));
                  }},
        NotFinite{"rotation", [](Drawing& d) {
                    TextShape t;
                    t.rotation = std::numeric_limits<float>::infinity();
                    d.AddEntity(Make(t));
                  }},
        NotFinite{"style", [](Drawing& d) { d.AddStyle(TextStyle{QStringLiteral("S"), QString(), QString(), 0.0, kNaN}); }}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

#if defined(Q_OS_UNIX)
TEST(DxfWriterTest, AWriteThatFailsMidwayKeepsTheOldFile) {
  const Drawing d = Sample();
  // Smaller than QSaveFile's write buffer, so the write itself succeeds and only the flush meets the
  // limit: the case in which commit() alone would report success over a cut file.
  const auto size = WriteDxf(d).size();
  ASSERT_LT(size, 16000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.dxf"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  {
    // The limit lets only half the file be written, so the save fails partway. Afterwards the old
    // file must be intact, and no temporary file may be left beside it.
    test_support::FileSizeLimit limit(static_cast<rlim_t>(size / 2));
    ASSERT_TRUE(limit.ok());
    EXPECT_THROW(SaveDxfFile(d, path), DxfWriteError);
  }
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plot.dxf")});
}
#endif

TEST(DxfWriterTest, SaveIntoAMissingFolderFails) {
  QTemporaryDir dir;
  // A path whose folders do not exist must raise DxfWriteError.
  EXPECT_THROW(SaveDxfFile(Sample(), dir.filePath(QStringLiteral("no/such/folder/plot.dxf"))), DxfWriteError);
}

TEST(DxfWriterTest, AnIndependentReaderAuditsAndReadsTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sample.dxf"));
  SaveDxfFile(Sample(), path);
  const auto probe = test::ProbeDxf(path);
  // The outside reader may be absent on this machine, in which case the test is skipped rather
  // than failed.
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonObject& j = *probe.json;
  EXPECT_EQ(j["version"].toString(), QStringLiteral("AC1009"));
  EXPECT_EQ(j["errors"].toArray().size(), 0) << QJsonDocument(j["errors"].toArray()).toJson().toStdString();
  const QJsonArray entities = j["entities"].toArray();
  // The 11 sample entities come out in order, which puts the centred title at index 8 and the
  // right-aligned text at index 9.
  ASSERT_EQ(entities.size(), 11);
  QStringList types;
  for (const auto& e : entities) types << e.toObject()["type"].toString();
  EXPECT_EQ(types.join(u' '),
            QStringLiteral("POINT LINE CIRCLE ARC SOLID POLYLINE POLYLINE TEXT TEXT TEXT TEXT"));
  const QJsonObject centred = entities[8].toObject();
  EXPECT_EQ(centred["text"].toString(), QStringLiteral("실시간 이동측량 결과부"));
  EXPECT_EQ(centred["halign"].toInt(), 1);
  // The centred title keeps (105, 280), the point Sample placed it at, as its alignment point.
  EXPECT_EQ(centred["align_point"].toArray()[0].toDouble(), 105.0);
  EXPECT_EQ(centred["align_point"].toArray()[1].toDouble(), 280.0);
  const QJsonObject right = entities[9].toObject();
  EXPECT_EQ(right["halign"].toInt(), 2);
  EXPECT_EQ(right["valign"].toInt(), 2);
  // The right-aligned text carries its explicit colour 1 rather than the layer's.
  EXPECT_EQ(right["color"].toInt(), 1);
}

}  // namespace
}  // namespace cad
