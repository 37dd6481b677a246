// The room of a text between the rules of its page, table value or placeholder, and the width factor
// that fits it there.
#include "main/table_cells.h"

#include "platform/cad/drawing.h"
#include "platform/cad/text_metrics.h"
#include "tests/tools/page_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace app {
namespace {

// A column from x 10 to 20, ruled by a line on the left and a polyline 0.4 wide on the right, both
// from y 0 to 50; a rule at x 15 runs only above y 60, and a slanted line crosses the column.
cad::Drawing Column() {
  cad::Drawing d;
  d.AddEntity(cad::Entity{cad::LineShape{{10, 0, 0}, {10, 50, 0}}});
  cad::PolylineShape right;
  right.vertices = {{20, 0, 0}, {20, 50, 0}};
  right.width = 0.4;
  d.AddEntity(cad::Entity{right});
  d.AddEntity(cad::Entity{cad::LineShape{{15, 60, 0}, {15, 90, 0}}});
  d.AddEntity(cad::Entity{cad::LineShape{{0, 0, 0}, {30, 50, 0}}});
  return d;
}

TEST(TableCellsTest, AValueWiderThanItsCellIsNarrowedAboutItsAnchorAndOneThatFitsIsNot) {
  const TableRules rules(Column());
  constexpr double g = TableRules::kGap;
  // The longest text the centred anchor below narrows into its cell.
  constexpr double kLongest = (8.0 - 2 * g) / TableRules::kLeastWidthFactor;
  struct Case {
    const char* what;
    double advance, x, y;
    int hAlign;
    double factor;
  };
  const Case cases[] = {
      // Centred on 14: 4 to the line, 5.8 to the polyline's edge; the nearer side decides.
      {"centred, fits", 8.0 - 2 * g, 14, 25, 1, 1.0},
      {"centred, too wide", 16.0, 14, 25, 1, (8.0 - 2 * g) / 16.0},
      // Right-aligned at 19: its right end stays, the room runs back to the line.
      {"right, fits", 9.0 - g, 19, 25, 2, 1.0},
      {"right, too wide", 18.0, 19, 25, 2, (9.0 - g) / 18.0},
      {"left, too wide", 20.0, 11, 25, 0, (8.8 - g) / 20.0},
      // Above the column only the short rule at 15 runs past the text: it bounds the right side.
      {"left above the column", 8.0, 11, 70, 0, (4.0 - g) / 8.0},
      {"right above the column", 8.0, 19, 70, 2, (4.0 - g) / 8.0},
      {"middle, too wide", 16.0, 14, 25, 4, (8.0 - 2 * g) / 16.0},
      {"no rule on either side", 100.0, 14, 55, 1, 1.0},
      {"anchor within the gap of a rule", 20.0, 10.1, 25, 2, 1.0},
      {"empty", 0.0, 14, 25, 1, 1.0},
      // Fitted between two points, a text's width is its points'.
      {"aligned", 100.0, 14, 25, 3, 1.0},
      {"fit", 100.0, 14, 25, 5, 1.0},
      // The least readable factor is the floor: a text that would need less stays whole.
      {"centred, narrowed nearly to the least factor", kLongest - 0.01, 14, 25, 1, (8.0 - 2 * g) / (kLongest - 0.01)},
      {"centred, needing less than the least factor", kLongest + 0.01, 14, 25, 1, 1.0},
      // An anchor just beyond the gap of a rule leaves a sliver: 8 mm would be set at a factor of 0.0025.
      {"centred 0.31 from a rule", 8.0, 10.31, 25, 1, 1.0},
      {"left 0.31 from a rule", 8.0, 19.49, 25, 0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(rules.WidthFactorToFit(c.advance, c.x, c.y, c.hAlign), c.factor) << c.what;
  }
}

// Two cells one above the other, sharing the rule at x 10: the upper from y 50 to 60 reaches x 40, the
// lower from y 40 to 50 only x 20. The texts are set in the tables' face.
cad::Drawing TwoCells() {
  cad::Drawing d;
  d.AddEntity(cad::Entity{cad::LineShape{{10, 40, 0}, {10, 60, 0}}});
  d.AddEntity(cad::Entity{cad::LineShape{{40, 50, 0}, {40, 60, 0}}});
  d.AddEntity(cad::Entity{cad::LineShape{{20, 40, 0}, {20, 50, 0}}});
  cad::TextStyle dotum;
  dotum.fontName = QStringLiteral("돋움");
  d.AddStyle(dotum);
  return d;
}

TEST(TableCellsTest, AWrittenTextIsFittedToTheCellAboutItsAnchorAndMiddleInItsOwnFace) {
  const cad::Drawing page = TwoCells();
  const TableRules rules(page);
  constexpr double g = TableRules::kGap;
  const QString value = QStringLiteral("지적도근점");
  cad::TextShape styled;
  styled.style = 0;
  const double advance = cad::TextAdvance(cad::TextFamily(page, styled), 2.5, value);
  // Too long for the lower cell, short enough for the upper one and for the least factor.
  ASSERT_GT(advance, 8.7);
  ASSERT_LT(advance, 8.7 / TableRules::kLeastWidthFactor);
  ASSERT_GT(0.8 * advance, 9.4);
  struct Case {
    const char* what;
    std::uint8_t hAlign, vAlign;
    double x, y;
    float rotation;
    double design;  // the factor the page gives the text
    double factor;
  };
  const Case cases[] = {
      // A baseline on the rule between the cells: the capitals stand in the upper one.
      {"left, baseline on the shared rule", cad::kAlignLeft, cad::kAlignBaseline, 11, 50, 0.0f, 1.0, 1.0},
      {"left, bottom on the shared rule", cad::kAlignLeft, cad::kAlignBottom, 11, 50, 0.0f, 1.0, 1.0},
      // A top on that rule: the capitals hang into the lower one.
      {"left, top on the shared rule", cad::kAlignLeft, cad::kAlignTop, 11, 50, 0.0f, 1.0, (9.0 - g) / advance},
      {"left, middle in the lower cell", cad::kAlignLeft, cad::kAlignVMiddle, 11, 45, 0.0f, 1.0, (9.0 - g) / advance},
      {"centred in the lower cell", cad::kAlignCenter, cad::kAlignVMiddle, 15, 45, 0.0f, 1.0, (10.0 - 2 * g) / advance},
      {"middle, whatever its vertical code", cad::kAlignMiddle, cad::kAlignBaseline, 15, 45, 0.0f, 1.0,
       (10.0 - 2 * g) / advance},
      {"right in the lower cell", cad::kAlignRight, cad::kAlignVMiddle, 19, 45, 0.0f, 1.0, (9.0 - g) / advance},
      // The page's own factor is kept where the text fits at it, and the room decides where it does not.
      {"narrow by design, fits", cad::kAlignCenter, cad::kAlignVMiddle, 25, 55, 0.0f, 0.8, 0.8},
      {"narrow by design, too wide", cad::kAlignCenter, cad::kAlignVMiddle, 15, 45, 0.0f, 0.8, (10.0 - 2 * g) / advance},
      {"rotated", cad::kAlignCenter, cad::kAlignVMiddle, 15, 45, 90.0f, 0.8, 0.8},
  };
  for (const Case& c : cases) {
    cad::TextShape t;
    t.value = value;
    t.height = 2.5;
    t.hAlign = c.hAlign;
    t.vAlign = c.vAlign;
    t.rotation = c.rotation;
    t.style = 0;
    t.alignment = {c.x, c.y, 0};
    t.insertion = c.hAlign == cad::kAlignLeft && c.vAlign == cad::kAlignBaseline ? t.alignment : cad::Vec3{};
    EXPECT_DOUBLE_EQ(FittedWidthFactor(rules, page, t, c.design), c.factor) << c.what;
  }
}

// Every placeholder of the shipped pages stands in the middle of a cell with room to spare, never
// beside a rule, where a long text could only be squeezed out of shape.
TEST(TableCellsTest, EveryPlaceholderOfTheShippedPagesHasRoomAboutItsAnchor) {
  constexpr double kLeastRoom = 20.0;
  const std::pair<QString, QStringList> pages[] = {
      {QStringLiteral("f001.dll"), test::LayerRange(QStringLiteral("A"), 1, 8)},
      {QStringLiteral("f0021.dll"), test::LayerRange(QStringLiteral("B"), 0, 15) << QStringLiteral("P040")},
      {QStringLiteral("f0022.dll"), {QStringLiteral("P040")}},
      {QStringLiteral("f0031.dll"), test::LayerRange(QStringLiteral("B"), 0, 20) << QStringLiteral("P040")},
      {QStringLiteral("f0032.dll"), {QStringLiteral("C000"), QStringLiteral("P040")}},
  };
  for (const auto& [file, layers] : pages) {
    SCOPED_TRACE(file.toStdString());
    const auto page = test::ReadPageTemplate(file);
    ASSERT_TRUE(page);
    const TableRules rules(*page);
    for (const QString& layer : layers) {
      const auto e = std::find_if(page->Entities().begin(), page->Entities().end(), [&](const cad::Entity& e) {
        return e.layer == layer && std::holds_alternative<cad::TextShape>(e.shape);
      });
      ASSERT_NE(e, page->Entities().end()) << layer.toStdString();
      const auto& t = std::get<cad::TextShape>(e->shape);
      // Anchored at the middle of its capitals, so the anchor's height is the one the rules are met at.
      ASSERT_EQ(t.vAlign, cad::kAlignVMiddle) << layer.toStdString();
      EXPECT_GE(rules.RoomAbout(t.alignment.x, t.alignment.y, t.hAlign), kLeastRoom) << layer.toStdString();
    }
  }
}

}  // namespace
}  // namespace app
