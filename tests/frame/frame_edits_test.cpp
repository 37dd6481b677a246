/*
 * Checks TframePaintBox's edits of a loaded drawing: replacing a layer's placeholder texts,
 * emptying a layer, adding points and texts under the layer rule, one style per font, and writing
 * DXF. Each test starts from test::PageTemplate saved and loaded again. Its five entities are, in
 * order, one on layer 0, then the texts first, table and second, then one more on C020. first and
 * second lie on A001, table and the last entity on C020. Messages go to a recording port, so a
 * test can read the captions and texts a user would see.
 */
#include "frame/frame_paint_box.h"

#include "cad_printers.h"
#include "dxf_probe.h"
#include "frame_test_support.h"
#include "platform/cad/drawing_formats.h"
#include "platform/ui/recording_message_port.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace frame {
namespace {

class FrameEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The template is written as DXF under the name f001.dll and loaded from there.
    const QString page = dir_.filePath(QStringLiteral("f001.dll"));
    cad::SaveDxfFile(test::PageTemplate(), page);
    frame_ = std::make_unique<TframePaintBox>(messages_, nullptr, QStringLiteral(APP_DIR));
    frame_->LoadDrawing(page);
    ASSERT_NE(Drawing(), nullptr);
  }

  cad::Drawing* Drawing() const { return frame_->GetCadImage(); }
  const std::vector<cad::Entity>& Entities() const { return Drawing()->Entities(); }
  // std::get throws std::bad_variant_access when the entity is not a text, which fails the test.
  const cad::TextShape& TextAt(std::size_t i) const { return std::get<cad::TextShape>(Entities().at(i).shape); }
  const cad::Layer& LayerNamed(const QString& name) const {
    // A missing layer gives -1 from FindLayer, which becomes a huge index and makes at() throw.
    return Drawing()->Layers().at(static_cast<std::size_t>(Drawing()->FindLayer(name)));
  }

  // messages_ is declared before frame_, so it is destroyed after it.
  QTemporaryDir dir_;
  ui::RecordingMessagePort messages_;
  std::unique_ptr<TframePaintBox> frame_;
};

// An empty match replaces the first text on the layer in drawing order. The second call replaces
// index 1 again because it is still the first, and second is never reached.
TEST_F(FrameEditsTest, PlaceholderTextOfALayerIsTheFirstTextInDrawingOrder) {
  frame_->SetLayerText(QStringLiteral("A001"), QString(), QStringLiteral("2024년 05월 01일"));
  EXPECT_EQ(TextAt(1).value, QStringLiteral("2024년 05월 01일"));
  EXPECT_EQ(TextAt(3).value, QStringLiteral("second"));
  frame_->SetLayerText(QStringLiteral("A001"), QString(), QStringLiteral("again"));
  EXPECT_EQ(TextAt(1).value, QStringLiteral("again"));
  EXPECT_EQ(TextAt(3).value, QStringLiteral("second"));
}

struct MatchCase {
  const char* name;
  QString layer;
  QString match;
  QString first;   // the texts of the two "A001" texts afterwards
  QString second;
};

class SetLayerTextMatchTest : public FrameEditsTest, public ::testing::WithParamInterface<MatchCase> {};

// Only a text equal to the match, letter case included, changes. A match starting with a tab takes
// the first text as no match would, a single space matches nothing, and a layer in other case or a
// layer without texts changes nothing. table, on another layer, must stay.
TEST_P(SetLayerTextMatchTest, ChangesOnlyAnExactMatch) {
  const MatchCase& c = GetParam();
  frame_->SetLayerText(c.layer, c.match, QStringLiteral("NEW"));
  EXPECT_EQ(TextAt(1).value, c.first) << c.name;
  EXPECT_EQ(TextAt(3).value, c.second) << c.name;
  EXPECT_EQ(TextAt(2).value, QStringLiteral("table")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetLayerTextMatchTest,
    ::testing::Values(
        MatchCase{"exact", QStringLiteral("A001"), QStringLiteral("second"), QStringLiteral("first"), QStringLiteral("NEW")},
        MatchCase{"case differs", QStringLiteral("A001"), QStringLiteral("Second"), QStringLiteral("first"),
                  QStringLiteral("second")},
        MatchCase{"blank match", QStringLiteral("A001"), QStringLiteral("\tx"), QStringLiteral("NEW"), QStringLiteral("second")},
        MatchCase{"a blank is not blank", QStringLiteral("A001"), QStringLiteral(" "), QStringLiteral("first"),
                  QStringLiteral("second")},
        MatchCase{"layer case differs", QStringLiteral("a001"), QString(), QStringLiteral("first"), QStringLiteral("second")},
        MatchCase{"layer without texts", QStringLiteral("EMPTY"), QString(), QStringLiteral("first"), QStringLiteral("second")}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores, so the blanks in case names
      // become underscores.
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(FrameEditsTest, ALayerOfOtherTextKindsIsLeftUnchanged) {
  // Multi-line texts and attribute definitions are not placeholder texts.
  const QByteArray dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nMTEXT\n8\nM001\n10\n0\n20\n0\n1\nmulti\n"
      "0\nATTDEF\n8\nM001\n10\n0\n20\n0\n1\ndef\n2\nTAG\n"
      "0\nTEXT\n8\nM002\n10\n0\n20\n0\n40\n1\n1\nplain\n"
      "0\nENDSEC\n0\nEOF\n";
  const QString path = dir_.filePath(QStringLiteral("kinds.dxf"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dxf);
  }
  frame_->LoadDrawing(path);
  // A copy of all entities, so the first edit can be shown to change nothing.
  const auto before = Entities();
  // M001 holds only MTEXT and ATTDEF, so nothing changes. The TEXT on M002 is entity 0 and takes
  // the new text.
  frame_->SetLayerText(QStringLiteral("M001"), QString(), QStringLiteral("NEW"));
  EXPECT_EQ(Entities(), before);
  frame_->SetLayerText(QStringLiteral("M002"), QString(), QStringLiteral("NEW"));
  EXPECT_EQ(TextAt(0).value, QStringLiteral("NEW"));
}

TEST_F(FrameEditsTest, DeleteLayerEntitiesEmptiesExactlyThatLayer) {
  // Layer names compare with case: c020 and EMPTY remove nothing, C020 removes table and the
  // template's last entity, and the layer itself remains.
  frame_->DeleteLayerEntities(QStringLiteral("c020"));
  EXPECT_EQ(Entities().size(), 5u);
  frame_->DeleteLayerEntities(QStringLiteral("EMPTY"));
  EXPECT_EQ(Entities().size(), 5u);
  frame_->DeleteLayerEntities(QStringLiteral("C020"));
  ASSERT_EQ(Entities().size(), 3u);
  EXPECT_EQ(Entities()[0].layer, QStringLiteral("0"));
  EXPECT_EQ(TextAt(1).value, QStringLiteral("first"));
  EXPECT_EQ(TextAt(2).value, QStringLiteral("second"));
  EXPECT_GE(Drawing()->FindLayer(u"C020"), 0);
}

struct LayerRuleCase {
  const char* name;
  QString layer;
  QString expectedLayer;
  QColor colour;
  int expectedEntityColour;
  int expectedLayerColour;
  std::size_t layerCount;
};

class FrameLayerRuleTest : public FrameEditsTest, public ::testing::WithParamInterface<LayerRuleCase> {};

// Layer 0, a blank name and a name with a control character all put the entities on layer 0 with
// their own colour, red as 1 and black as 7. A named layer gives the entities kColorByLayer. A
// template layer keeps its colour, 3 for C020, and a new layer is created with the given colour.
TEST_P(FrameLayerRuleTest, PointsAndTextsTakeTheirColourThroughTheLayerRule) {
  const LayerRuleCase& c = GetParam();
  const std::size_t layersBefore = Drawing()->Layers().size();
  // The point and the text land at indices 5 and 6, after the template's five. The second argument
  // is the line weight checked below.
  frame_->AddPointEntity(c.colour, 1, 100.5, 200.25, 3, c.layer);
  frame_->AddTextEntity(QStringLiteral("P1"), 0, 100.5, 200.25, 0, 2, 0, 0, QStringLiteral("굴림"), c.colour, 0, c.layer);
  ASSERT_EQ(Entities().size(), 7u);
  for (std::size_t i : {5u, 6u}) {
    EXPECT_EQ(Entities()[i].layer, c.expectedLayer) << c.name;
    EXPECT_EQ(Entities()[i].color, c.expectedEntityColour) << c.name;
  }
  EXPECT_EQ(Entities()[5].lineWeight, 1);
  EXPECT_EQ(Entities()[5].shape, cad::Shape(cad::PointShape{{100.5, 200.25, 3}}));
  EXPECT_EQ(Drawing()->Layers().size(), layersBefore + c.layerCount) << c.name;
  EXPECT_EQ(LayerNamed(c.expectedLayer).color, c.expectedLayerColour) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLayerRuleTest,
    ::testing::Values(
        LayerRuleCase{"layer zero", QStringLiteral("0"), QStringLiteral("0"), Qt::red, 1, 7, 0},
        LayerRuleCase{"blank layer", QString(), QStringLiteral("0"), Qt::black, 7, 7, 0},
        LayerRuleCase{"control character", QStringLiteral("\x01name"), QStringLiteral("0"), Qt::red, 1, 7, 0},
        LayerRuleCase{"template layer keeps its colour", QStringLiteral("C020"), QStringLiteral("C020"), Qt::red,
                      cad::kColorByLayer, 3, 0},
        LayerRuleCase{"new layer takes the colour", QStringLiteral("_MeasPts"), QStringLiteral("_MeasPts"), Qt::red,
                      cad::kColorByLayer, 1, 1},
        LayerRuleCase{"black is colour seven", QStringLiteral("_PtNo"), QStringLiteral("_PtNo"), Qt::black,
                      cad::kColorByLayer, 7, 1}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

// The second argument is the horizontal alignment, the sixth the height, the seventh the rotation
// and the eighth the vertical alignment. With both alignments 0 only the insertion point is
// stored. Any other alignment stores the given point as the alignment point and derives the
// insertion from it. For the centred text turned 90 degrees the insertion lies at x 30 below y 40,
// and for the right-middle text it lies left of x 50.
TEST_F(FrameEditsTest, TextsArePlacedByTheirInsertionOrAlignmentPoint) {
  frame_->AddTextEntity(QStringLiteral("left"), 0, 10, 20, 0, 2.5, 0, 0, QStringLiteral("돋움"), Qt::black, 0,
                        QStringLiteral("C030"));
  frame_->AddTextEntity(QStringLiteral("centre"), 1, 30, 40, 0, 2.5, 90, 0, QStringLiteral("돋움"), Qt::black, 0,
                        QStringLiteral("C030"));
  frame_->AddTextEntity(QStringLiteral("right middle"), 2, 50, 60, 0, 2.5, 0, 2, QStringLiteral("돋움"), Qt::black, 0,
                        QStringLiteral("C030"));
  const cad::TextShape& left = TextAt(5);
  EXPECT_EQ(left.insertion, (cad::Vec3{10, 20, 0}));
  EXPECT_FALSE(left.UsesAlignmentPoint());
  const cad::TextShape& centre = TextAt(6);
  EXPECT_EQ(centre.alignment, (cad::Vec3{30, 40, 0}));
  EXPECT_EQ(centre.hAlign, 1);
  EXPECT_EQ(centre.vAlign, 0);
  EXPECT_EQ(centre.rotation, 90.0f);
  EXPECT_NEAR(centre.insertion.x, 30, 1e-9);  // turned up: the baseline starts below the point
  EXPECT_LT(centre.insertion.y, 40);
  const cad::TextShape& right = TextAt(7);
  EXPECT_EQ(right.alignment, (cad::Vec3{50, 60, 0}));
  EXPECT_EQ(right.hAlign, 2);
  EXPECT_EQ(right.vAlign, 2);
  EXPECT_LT(right.insertion.x, 50);
  EXPECT_DOUBLE_EQ(right.height, 2.5);
}

TEST_F(FrameEditsTest, EachFontGetsOneStyle) {
  const std::size_t before = Drawing()->Styles().size();
  // The first call for a new font creates its style yet returns -1, and the next call finds it at
  // index before.
  EXPECT_EQ(frame_->FindOrCreateStyle(QStringLiteral("바탕")), -1);
  EXPECT_EQ(frame_->FindOrCreateStyle(QStringLiteral("바탕")), static_cast<int>(before));

  frame_->AddTextEntity(QStringLiteral("a"), 0, 0, 0, 0, 1, 0, 0, QStringLiteral("돋움"), Qt::black, 0, QStringLiteral("C020"));
  frame_->AddTextEntity(QStringLiteral("b"), 0, 0, 0, 0, 1, 0, 0, QStringLiteral("돋움"), Qt::black, 0, QStringLiteral("C020"));
  frame_->AddTextEntity(QStringLiteral("c"), 0, 0, 0, 0, 1, 0, 0, QStringLiteral("굴림"), Qt::black, 0, QStringLiteral("C020"));
  // 바탕, 돋움 and 굴림 add one style each, and the second 돋움 text reuses its font's style. A new style
  // holds the font name and an empty name.
  ASSERT_EQ(Drawing()->Styles().size(), before + 3);
  EXPECT_EQ(TextAt(5).style, static_cast<int>(before + 1));
  EXPECT_EQ(TextAt(6).style, static_cast<int>(before + 1));
  EXPECT_EQ(TextAt(7).style, static_cast<int>(before + 2));
  EXPECT_EQ(Drawing()->Styles()[before + 2].fontName, QStringLiteral("굴림"));
  EXPECT_TRUE(Drawing()->Styles()[before + 2].name.isEmpty());

  // Styles and layers outlive the emptying of their layer.
  frame_->DeleteLayerEntities(QStringLiteral("C020"));
  EXPECT_EQ(Drawing()->Styles().size(), before + 3);
}

TEST_F(FrameEditsTest, SaveDxfReportsSuccessOrFailureAndLeavesTheOldFileOnFailure) {
  const QString good = dir_.filePath(QStringLiteral("plot.dxf"));
  // Both outcomes are reported through the message port: a confirmation carrying the path, or a
  // warning when the folder does not exist.
  frame_->SaveDxf(good);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0],
            (ui::RecordedMessage{ui::RecordedMessage::Kind::Confirmation, QStringLiteral("확인"),
                                 good + QStringLiteral("\n\nDXF 파일 생성 완료!")}));

  messages_.messages.clear();
  frame_->SaveDxf(dir_.filePath(QStringLiteral("missing/plot.dxf")));
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0], (ui::RecordedMessage{ui::RecordedMessage::Kind::Warning, QStringLiteral("주의"),
                                                        QStringLiteral("DXF 저장 실패")}));

  QByteArray before;
  {
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    before = f.readAll();
  }
  messages_.messages.clear();
  // A NaN coordinate makes the write fail. The check below shows that the file saved earlier stays
  // byte for byte as it was.
  frame_->AddPointEntity(Qt::black, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0, QStringLiteral("_MeasPts"));
  frame_->SaveDxf(good);
  ASSERT_EQ(messages_.messages.size(), 1u);
  EXPECT_EQ(messages_.messages[0].text, QStringLiteral("DXF 저장 실패"));
  QFile after(good);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

// The point plot as the program makes it: points on "_MeasPts", their names on "_PtNo" in "굴림", and
// a few Korean texts with every alignment the pages use.
TEST_F(FrameEditsTest, APlotWrittenBySaveDxfPassesAnIndependentAuditAndReadsBackTheSame) {
  struct Pt {
    const char* name;
    double x, y, z;
  };
  // The names include a Korean one and one with a dash, and each is placed half a unit up and
  // right of its point.
  const Pt points[] = {{"1", 198234.512, 451234.125, 35.2}, {"측점2", 198240.0, 451250.75, 36.0},
                       {"BM-3", 198260.25, 451230.5, 34.75}};
  for (const Pt& p : points) {
    frame_->AddPointEntity(Qt::black, 0, p.x, p.y, p.z, QStringLiteral("_MeasPts"));
    frame_->AddTextEntity(QString::fromUtf8(p.name), 0, p.x + 0.5, p.y + 0.5, 0, 1.2, 0, 0, QStringLiteral("굴림"),
                          Qt::black, 0, QStringLiteral("_PtNo"));
  }
  // A centred page title and a text aligned right and middle, so the file holds texts with
  // alignment points.
  frame_->AddTextEntity(QStringLiteral("실시간 이동측량 결과부"), 1, 105, 280, 0, 5, 0, 0, QStringLiteral("돋움"),
                        Qt::black, 0, QStringLiteral("C020"));
  frame_->AddTextEntity(QStringLiteral("합계"), 2, 200, 20, 0, 3, 0, 2, QStringLiteral("돋움"), Qt::black, 1,
                        QStringLiteral("0"));
  const QString path = dir_.filePath(QStringLiteral("plot.dxf"));
  frame_->SaveDxf(path);
  ASSERT_EQ(messages_.messages.size(), 1u);
  ASSERT_EQ(messages_.messages[0].kind, ui::RecordedMessage::Kind::Confirmation);

  // Our own reader gives the same drawing, but for the line weights, which R12 has no place for.
  const auto back = cad::ReadDrawingFile(path);
  // Takes its argument by value, so only a copy has its weights reset.
  auto withoutWeights = [](std::vector<cad::Entity> entities) {
    for (cad::Entity& e : entities) e.lineWeight = cad::kLineWeightByLayer;
    return entities;
  };
  EXPECT_EQ(back->Entities(), withoutWeights(Entities()));
  EXPECT_EQ(back->Layers(), Drawing()->Layers());

  // The probe gives a second reader's view of the file as JSON. When it cannot run, the test is
  // skipped, after the read-back checks above have already run.
  const auto probe = ::test::ProbeDxf(path);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonObject& j = *probe.json;
  // The audit must report no errors.
  EXPECT_EQ(j["errors"].toArray().size(), 0) << QJsonDocument(j["errors"].toArray()).toJson().toStdString();

  QStringList layers;
  for (const auto& l : j["layers"].toArray()) layers << l.toObject()["name"].toString();
  for (const cad::Layer& l : Drawing()->Layers()) EXPECT_TRUE(layers.contains(l.name)) << l.name.toStdString();

  const QJsonArray entities = j["entities"].toArray();
  // The counts and the order must match, so the i-th entity read corresponds to the i-th entity
  // drawn.
  ASSERT_EQ(entities.size(), static_cast<qsizetype>(Entities().size()));
  int points_ = 0, texts = 0;
  for (qsizetype i = 0; i < entities.size(); ++i) {
    const QJsonObject e = entities[i].toObject();
    const cad::Entity& ours = Entities()[static_cast<std::size_t>(i)];
    EXPECT_EQ(e["layer"].toString(), ours.layer);
    if (const auto* p = std::get_if<cad::PointShape>(&ours.shape)) {
      ++points_;
      EXPECT_EQ(e["type"].toString(), QStringLiteral("POINT"));
      // Coordinates are compared exactly, so the file must hold enough digits for each double to
      // read back unchanged.
      EXPECT_EQ(e["location"].toArray()[0].toDouble(), p->at.x);
      EXPECT_EQ(e["location"].toArray()[1].toDouble(), p->at.y);
      EXPECT_EQ(e["location"].toArray()[2].toDouble(), p->at.z);
    } else if (const auto* t = std::get_if<cad::TextShape>(&ours.shape)) {
      ++texts;
      EXPECT_EQ(e["type"].toString(), QStringLiteral("TEXT"));
      EXPECT_EQ(e["text"].toString(), t->value);
      EXPECT_EQ(e["halign"].toInt(), t->hAlign);
      EXPECT_EQ(e["valign"].toInt(), t->vAlign);
      EXPECT_EQ(e["height"].toDouble(), t->height);
      EXPECT_EQ(e["insert"].toArray()[0].toDouble(), t->insertion.x);
      EXPECT_EQ(e["insert"].toArray()[1].toDouble(), t->insertion.y);
      // The alignment point is checked only for texts that use it, since a left-aligned text has
      // only its insertion point.
      if (t->UsesAlignmentPoint()) {
        EXPECT_EQ(e["align_point"].toArray()[0].toDouble(), t->alignment.x);
        EXPECT_EQ(e["align_point"].toArray()[1].toDouble(), t->alignment.y);
      }
    }
  }
  EXPECT_EQ(points_, 3);
  // Three template texts, two page texts and three point names. The template's two other entities
  // are neither points nor texts.
  EXPECT_EQ(texts, 3 + 2 + 3);
}

}  // namespace
}  // namespace frame
