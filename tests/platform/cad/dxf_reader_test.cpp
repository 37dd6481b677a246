/*
 * Checks ReadDxf, which parses DXF text into a Drawing of layers, text styles and entities. It
 * also fills an optional DxfReadReport with the file's version and counts of what it passed over.
 * Input is built as group-code and value pairs with the test builder and then turned into text
 * with the chosen line ends. One test covers an R12 file in a local code page, another a 2018 file
 * with subclass markers and extended data. The error tests expect a DrawingLoadError for each
 * malformed input, and one checks that the message names the bad line.
 */
#include "platform/cad/dxf_reader.h"

#include "cad_printers.h"
#include "dxf_builder.h"
#include "platform/cad/load_error.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

using test::Concat;
using test::DxfText;
using test::EntitiesSection;
using test::Header;
using test::Tags;

// An R12 page template in code page 949: layers with colours, a style named by its font, and one
// entity of every kind the drawing database holds.
Tags R12Template() {
  // The sections come in the order the reader meets them: header, tables, a block, entities and
  // the end marker.
  return Concat({
      Header("AC1009"),
      {{0, "SECTION"}, {2, "TABLES"},
       {0, "TABLE"}, {2, "LAYER"}, {70, "3"},
       {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
       {0, "LAYER"}, {2, "C020"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
       {0, "LAYER"}, {2, "OFF"}, {70, "1"}, {62, "-5"}, {6, "CONTINUOUS"},
       {0, "ENDTAB"},
       {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
       {0, "STYLE"}, {2, "KS"}, {70, "0"}, {40, "0.0"}, {41, "0.9"}, {3, "\xB5\xB8\xBF\xF2"}, {4, ""},
       {0, "ENDTAB"},
       {0, "TABLE"}, {2, "VPORT"}, {70, "1"}, {0, "VPORT"}, {2, "*ACTIVE"}, {0, "ENDTAB"},
       {0, "ENDSEC"}},
      {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "LINE"}, {10, "0"}, {0, "ENDBLK"},
       {0, "ENDSEC"}},
      EntitiesSection({
          {0, "POINT"}, {8, "C020"}, {10, "1.5"}, {20, "2.5"}, {30, "3.5"},
          {0, "LINE"}, {8, "0"}, {62, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "210"}, {21, "297"}, {31, "0"},
          {0, "CIRCLE"}, {8, "C020"}, {10, "5"}, {20, "6"}, {40, "2"},
          {0, "ARC"}, {8, "C020"}, {10, "5"}, {20, "6"}, {40, "2"}, {50, "30"}, {51, "120"},
          {0, "SOLID"}, {8, "C020"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
          {13, "1"}, {23, "1"},
          {0, "POLYLINE"}, {8, "C020"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "4"}, {70, "1"}, {40, "0.5"},
          {41, "0.5"},
          {0, "VERTEX"}, {8, "C020"}, {10, "0"}, {20, "0"}, {30, "0"},
          {0, "VERTEX"}, {8, "C020"}, {10, "10"}, {20, "0"}, {30, "0"},
          {0, "VERTEX"}, {8, "C020"}, {10, "10"}, {20, "5"}, {30, "0"},
          {0, "SEQEND"}, {8, "C020"},
          {0, "TEXT"}, {8, "A001"}, {10, "20"}, {20, "30"}, {30, "0"}, {40, "3.5"},
          {1, "\xC3\xF8\xC1\xA1 \\U+0E01"}, {50, "90"}, {41, "0.8"}, {7, "KS"}, {72, "1"}, {11, "25"}, {21, "32"},
          {31, "0"}, {73, "2"},
          {0, "TEXT"}, {8, "A001"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {1, "LEFT"},
          {0, "MTEXT"}, {8, "A001"}, {10, "0"}, {20, "0"}, {1, "skip me"},
          {0, "INSERT"}, {8, "0"}, {2, "A"}, {10, "0"}, {20, "0"},
      }),
      test::kEof});
}

TEST(DxfReaderTest, ReadsEveryKnownEntityOfAnR12Template) {
  DxfReadReport report;
  // The report pointer is optional; passing one collects the version and the skip counts.
  const auto d = ReadDxf(DxfText(R12Template()), &report);
  EXPECT_EQ(report.version, "AC1009");

  // Three layers come from the LAYER table; the fourth is added because texts name a layer the
  // table lacks.
  ASSERT_EQ(d->Layers().size(), 4u);  // "0", "C020", "OFF" and "A001", made by its texts
  EXPECT_EQ(d->Layers()[1], (Layer{QStringLiteral("C020"), 3, false}));
  // Flag 70 = 1 sets the layer's third field, and the negative colour −5 is kept as read.
  EXPECT_EQ(d->Layers()[2], (Layer{QStringLiteral("OFF"), -5, true}));
  EXPECT_EQ(d->Layers()[3].name, QStringLiteral("A001"));

  ASSERT_EQ(d->Styles().size(), 1u);
  EXPECT_EQ(d->Styles()[0].name, QStringLiteral("KS"));
  // The font name comes from group 3, decoded in the header's code page.
  EXPECT_EQ(d->Styles()[0].fontName, QStringLiteral("돋움"));
  EXPECT_DOUBLE_EQ(d->Styles()[0].widthFactor, 0.9);

  const auto& e = d->Entities();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].shape, Shape(PointShape{{1.5, 2.5, 3.5}}));
  EXPECT_EQ(e[0].layer, QStringLiteral("C020"));
  // The POINT gave no group 62, so its colour is by layer.
  EXPECT_EQ(e[0].color, kColorByLayer);
  EXPECT_EQ(e[1].shape, Shape(LineShape{{0, 0, 0}, {210, 297, 0}}));
  EXPECT_EQ(e[1].color, 1);
  // The CIRCLE gave no group 30, so its centre's z is 0.
  EXPECT_EQ(e[2].shape, Shape(CircleShape{{5, 6, 0}, 2}));
  EXPECT_EQ(e[3].shape, Shape(ArcShape{{5, 6, 0}, 2, 30, 120}));
  EXPECT_EQ(e[4].shape, Shape(SolidShape{{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}}}));
  // The POLYLINE header's z of 4 is given to every vertex, whose own z is 0. Flag 70 = 1 closes
  // the polyline and group 40 gives its width.
  EXPECT_EQ(e[5].shape, Shape(PolylineShape{{{0, 0, 4}, {10, 0, 4}, {10, 5, 4}}, true, 0.5}));

  const auto& t = std::get<TextShape>(e[6].shape);
  // The \U+0E01 escape in the value is decoded into its character.
  EXPECT_EQ(t.value, QStringLiteral("측점 \u0E01"));
  EXPECT_EQ(t.insertion, (Vec3{20, 30, 0}));
  EXPECT_EQ(t.alignment, (Vec3{25, 32, 0}));
  EXPECT_DOUBLE_EQ(t.height, 3.5);
  EXPECT_FLOAT_EQ(t.rotation, 90.0f);
  EXPECT_DOUBLE_EQ(t.widthFactor, 0.8);
  // Group 72 = 1 maps to kAlignCenter and 73 = 2 to kAlignVMiddle; the alignment point comes from
  // groups 11/21/31.
  EXPECT_EQ(t.hAlign, kAlignCenter);
  EXPECT_EQ(t.vAlign, kAlignVMiddle);
  // The style is the index of "KS" in Styles().
  EXPECT_EQ(t.style, 0);

  const auto& left = std::get<TextShape>(e[7].shape);
  // Without group 11 the alignment point copies the insertion, and a text that names no style gets
  // −1.
  EXPECT_EQ(left.alignment, left.insertion);
  EXPECT_EQ(left.style, -1);

  EXPECT_EQ(report.skipped.at("ENTITY MTEXT"), 1);
  EXPECT_EQ(report.skipped.at("ENTITY INSERT"), 1);
  EXPECT_EQ(report.skipped.at("BLOCK"), 1);
  EXPECT_EQ(report.skipped.at("TABLE VPORT"), 1);
  // The five skips are MTEXT, INSERT, the block, the VPORT table and the BLOCKS section; the LINE
  // inside the block adds no count of its own.
  EXPECT_EQ(report.SkippedTotal(), 5);  // with the BLOCKS section itself
}

// The same tags written with LF and with CR LF must give equal entities, layers and styles, so a
// trailing CR must never reach a value.
TEST(DxfReaderTest, LineEndsDoNotMatter) {
  const auto lf = ReadDxf(DxfText(R12Template(), "\n"));
  const auto crlf = ReadDxf(DxfText(R12Template(), "\r\n"));
  EXPECT_EQ(lf->Entities(), crlf->Entities());
  EXPECT_EQ(lf->Layers(), crlf->Layers());
  EXPECT_EQ(lf->Styles(), crlf->Styles());
}

// A file of the 2018 format as common CAD programs write it: handles, owners, subclass markers,
// extended data, light-weight polylines, UTF-8 and a TrueType style that names its face only in the
// extended data.
TEST(DxfReaderTest, ReadsA2018FileWithSubclassesAndExtendedData) {
  // Handles (5), owners (330), subclass markers (100) and line weight (370) must not disturb the
  // fields the reader keeps.
  const Tags tags = Concat({
      Header("AC1032", "ANSI_1252"),
      {{0, "SECTION"}, {2, "TABLES"},
       {0, "TABLE"}, {2, "STYLE"}, {5, "3"}, {330, "0"}, {100, "AcDbSymbolTable"}, {70, "1"},
       {0, "STYLE"}, {5, "11"}, {330, "3"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbTextStyleTableRecord"},
       {2, "굴림"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "gulim.ttc"}, {4, ""},
       {1001, "ACAD"}, {1000, "굴림"}, {1071, "0"},
       {0, "ENDTAB"}, {0, "ENDSEC"}},
      EntitiesSection({
          {0, "LWPOLYLINE"}, {5, "2A"}, {330, "1F"}, {100, "AcDbEntity"}, {8, "경계"}, {370, "25"},
          {100, "AcDbPolyline"}, {90, "3"}, {70, "0"}, {43, "0"}, {38, "2"},
          {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"}, {42, "0.5"}, {10, "5"}, {20, "6"},
          {1001, "APP"}, {1010, "99"}, {1020, "99"},
          {0, "TEXT"}, {5, "2B"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, "1"}, {20, "1"},
          {30, "0"}, {40, "2"}, {1, "측점 P1"}, {7, "굴림"}, {72, "2"}, {11, "9"}, {21, "1"}, {31, "0"},
          {100, "AcDbText"}, {73, "1"},
          {0, "LINE"}, {8, "0"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
      }),
      {{0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "C"}, {0, "ENDSEC"}},
      test::kEof});
  DxfReadReport report;
  const auto d = ReadDxf(DxfText(tags, "\r\n"), &report);

  ASSERT_EQ(d->Styles().size(), 1u);
  EXPECT_EQ(d->Styles()[0].name, QStringLiteral("굴림"));
  // The style is named by group 2, but its face comes from the 1000 string in the ACAD extended
  // data; group 3 goes to primaryFont.
  EXPECT_EQ(d->Styles()[0].fontName, QStringLiteral("굴림"));
  EXPECT_EQ(d->Styles()[0].primaryFont, QStringLiteral("gulim.ttc"));

  ASSERT_EQ(d->Entities().size(), 2u);
  const Entity& pl = d->Entities()[0];
  EXPECT_EQ(pl.layer, QStringLiteral("경계"));
  EXPECT_EQ(pl.lineWeight, 25);
  // Group 90 announces three vertices, each a 10/20 pair, and group 38 = 2 is the z of all of
  // them. The expected shape holds no bulge for group 42, and the extended-data 1010/1020 pair
  // adds no vertex.
  EXPECT_EQ(pl.shape, Shape(PolylineShape{{{1, 2, 2}, {3, 4, 2}, {5, 6, 2}}, false, 0.0}));

  const auto& t = std::get<TextShape>(d->Entities()[1].shape);
  EXPECT_EQ(t.value, QStringLiteral("측점 P1"));
  // Group 72 = 2 gives kAlignRight and 73 = 1 gives kAlignBottom; the repeated AcDbText marker
  // before 73 must not end the entity.
  EXPECT_EQ(t.hAlign, kAlignRight);
  EXPECT_EQ(t.vAlign, kAlignBottom);
  EXPECT_EQ(t.alignment, (Vec3{9, 1, 0}));
  EXPECT_EQ(t.style, 0);

  // Group 67 = 1 puts the LINE in paper space, so it is skipped under its own report key and only
  // two entities remain.
  EXPECT_EQ(report.skipped.at("ENTITY LINE (PAPER SPACE)"), 1);
  EXPECT_EQ(report.skipped.at("SECTION OBJECTS"), 1);
  // FindLayer returns a non-negative index for a layer that only an entity's group 8 created.
  EXPECT_GE(d->FindLayer(u"경계"), 0);
}

// One malformed input: a name shown on failure and the raw bytes handed to ReadDxf.
struct BadFile {
  const char* name;
  std::string bytes;
};

class DxfReaderErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(DxfReaderErrorTest, RefusesWithALoadError) {
  EXPECT_THROW(ReadDxf(GetParam().bytes), DrawingLoadError) << GetParam().name;
}

// Cutting the template in half leaves text that stops inside a section and never reaches EOF.
std::string Truncated() {
  const std::string whole = DxfText(R12Template());
  return whole.substr(0, whole.size() / 2);
}

// Each case must throw DrawingLoadError. The inputs are: no bytes, a PNG signature, prose whose
// first line is no group code, the binary DXF sentinel, a cut file, a file without EOF, a code
// with no value line, a comma decimal, a non-finite number, a group outside any section, and a
// section without ENDSEC.
INSTANTIATE_TEST_SUITE_P(
    Cases, DxfReaderErrorTest,
    ::testing::Values(
        BadFile{"empty", ""},
        BadFile{"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        BadFile{"text", "Hello, this is not a drawing.\nSecond line\n"},
        BadFile{"binary dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)},
        BadFile{"truncated", Truncated()},
        BadFile{"no end marker", DxfText(Concat({Header("AC1009"), EntitiesSection({})}))},
        BadFile{"value missing", "0\nSECTION\n2\n"},
        BadFile{"not a number", DxfText(Concat({EntitiesSection({{0, "POINT"}, {10, "1,5"}}), test::kEof}))},
        BadFile{"not finite", DxfText(Concat({EntitiesSection({{0, "POINT"}, {10, "inf"}}), test::kEof}))},
        BadFile{"stray group", DxfText(Concat({{{5, "x"}}, test::kEof}))},
        BadFile{"unclosed section", DxfText(Concat({{{0, "SECTION"}, {2, "ENTITIES"}}, test::kEof}))}),
    [](const auto& info) {
      // Spaces become underscores, as gtest parameter names allow only letters, digits and
      // underscores.
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(DxfReaderTest, AnErrorNamesTheLine) {
  const std::string bytes = DxfText(Concat({EntitiesSection({{0, "POINT"}, {10, "abc"}}), test::kEof}));
  try {
    ReadDxf(bytes);
    // Getting here means ReadDxf accepted the bad value.
    FAIL() << "no error";
  } catch (const DrawingLoadError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("8번째 줄"))) << e.Message().toStdString();
  }
}

}  // namespace
}  // namespace cad
