// The room of a table text between the rules of its page, and the width factor that fits it there.
#include "main/table_cells.h"

#include "platform/cad/drawing.h"

#include <gtest/gtest.h>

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
      {"left above the column", 20.0, 11, 70, 0, (4.0 - g) / 20.0},
      {"right above the column", 20.0, 19, 70, 2, (4.0 - g) / 20.0},
      {"no rule on either side", 100.0, 14, 55, 1, 1.0},
      {"anchor within the gap of a rule", 20.0, 10.1, 25, 2, 1.0},
      {"empty", 0.0, 14, 25, 1, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(rules.WidthFactorToFit(c.advance, c.x, c.y, c.hAlign), c.factor) << c.what;
  }
}

}  // namespace
}  // namespace app
