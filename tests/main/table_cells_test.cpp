// The room of a text between the rules of its page, table value or placeholder, and the width factor
// that fits it there.
#include "main/table_cells.h"

#include "platform/cad/drawing.h"
#include "platform/cad/text_metrics.h"
#include "tests/tools/page_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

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

// A line of text about y whose ink reaches a millimetre above and below.
TextLine LineAt(double y) { return {y, y - 1.0, y + 1.0}; }

TEST(TableCellsTest, AValueWiderThanItsCellIsNarrowedAboutItsAnchorAndOneThatFitsIsNot) {
  const TableRules rules(Column());
  constexpr double g = TableRules::kGap;
  constexpr double least = TableRules::kLeastWidthFactor;
  // The longest text the centred anchor below narrows into its cell at its height.
  constexpr double kLongest = (8.0 - 2 * g) / least;
  struct Case {
    const char* what;
    double advance, x, y;
    int hAlign;
    double factor;
    double heightScale = 1.0;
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
      {"empty", 0.0, 14, 25, 1, 1.0},
      // Fitted between two points, a text's width is its points'.
      {"aligned", 100.0, 14, 25, 3, 1.0},
      {"fit", 100.0, 14, 25, 5, 1.0},
      // Down to the least readable factor a text is only narrowed; a text that needs less is set at that
      // factor and made lower in the same proportion, so that it fills the room exactly.
      {"centred, narrowed nearly to the least factor", kLongest - 0.01, 14, 25, 1, (8.0 - 2 * g) / (kLongest - 0.01)},
      {"centred, needing less than the least factor", kLongest + 0.01, 14, 25, 1, least,
       (8.0 - 2 * g) / ((kLongest + 0.01) * least)},
      {"centred, five times its cell", 5 * (8.0 - 2 * g), 14, 25, 1, least, 1.0 / (5 * least)},
      {"right, needing less than the least factor", 50.0, 19, 25, 2, least, (9.0 - g) / (50.0 * least)},
      // However little room there is beside a rule, the text stays in it.
      {"centred 0.31 from a rule", 8.0, 10.31, 25, 1, least, 2 * (0.31 - g) / (8.0 * least)},
      {"left 0.31 from a rule", 8.0, 19.49, 25, 0, least, (19.8 - g - 19.49) / (8.0 * least)},
      // No room at all: an anchor on a rule, within its gap, or exactly at it, is left as it is.
      {"anchor within the gap of a rule", 20.0, 10.1, 25, 2, 1.0},
      {"centred on a line", 20.0, 10, 25, 1, 1.0},
      {"left on a line", 20.0, 10, 25, 0, 1.0},
      {"right on a line", 20.0, 10, 25, 2, 1.0},
      {"left on a polyline", 20.0, 20, 25, 0, 1.0},
      {"left within a polyline's width", 20.0, 20.1, 25, 0, 1.0},
      {"left on the short rule above the column", 8.0, 15, 70, 0, 1.0},
  };
  for (const Case& c : cases) {
    const TextFit fit = rules.FitToRoom(c.advance, c.x, LineAt(c.y), c.hAlign);
    EXPECT_NEAR(fit.widthFactor, c.factor, 1e-12) << c.what;
    EXPECT_NEAR(fit.heightScale, c.heightScale, 1e-12) << c.what;
  }
}

// A page's own factor is kept where a text fits at it; where it does not, the room decides down to
// the least readable factor, or down to the page's own factor where that is narrower.
TEST(TableCellsTest, ATextKeepsThePagesFactorWhereItFitsAndIsNeverNarrowerThanTheLeastOrThePagesOwn) {
  const TableRules rules(Column());
  const double room = 8.0 - 2 * TableRules::kGap;  // centred on 14
  struct Case {
    const char* what;
    double advance, design, factor, heightScale;
  };
  const Case cases[] = {
      {"fits at the page's factor", room / 0.7, 0.7, 0.7, 1.0},
      {"narrowed below the page's factor", room / 0.5, 0.7, 0.5, 1.0},
      {"needing less than the least factor", room / 0.2, 0.7, 0.4, 0.5},
      {"the page's factor below the least, fits", room / 0.3, 0.3, 0.3, 1.0},
      {"the page's factor below the least, too wide", room / 0.15, 0.3, 0.3, 0.5},
  };
  for (const Case& c : cases) {
    const TextFit fit = rules.FitToRoom(c.advance, 14, LineAt(25), cad::kAlignCenter, c.design);
    EXPECT_NEAR(fit.widthFactor, c.factor, 1e-12) << c.what;
    EXPECT_NEAR(fit.heightScale, c.heightScale, 1e-12) << c.what;
  }
}

// A cell from x 10 to 90 and y 40 to 60 in which the form prints "(인)" at the right of the lines y 50
// and 57, a caption on a hidden layer at x 60, a placeholder on its layer at x 50 and a second text on
// that layer at x 15; the texts are set in the books' face.
cad::Drawing SealCell() {
  cad::Drawing d;
  d.AddEntity(cad::Entity{cad::LineShape{{10, 40, 0}, {10, 60, 0}}});
  d.AddEntity(cad::Entity{cad::LineShape{{90, 40, 0}, {90, 60, 0}}});
  cad::TextStyle dotum;
  dotum.fontName = QStringLiteral("돋움");
  d.AddStyle(dotum);
  d.AddLayer(cad::Layer{QStringLiteral("HIDDEN"), -cad::kColorBlack});
  auto text = [&d](const QString& value, double x, double y, const QString& layer) {
    cad::TextShape t;
    t.value = value;
    t.height = 3.5;
    t.hAlign = cad::kAlignCenter;
    t.vAlign = cad::kAlignVMiddle;
    t.alignment = {x, y, 0};
    t.style = 0;
    cad::PlaceText(t);
    d.AddEntity(cad::Entity{t, layer});
  };
  text(QStringLiteral("(인)"), 80, 50, QStringLiteral("LABEL"));
  text(QStringLiteral("(인)"), 80, 57, QStringLiteral("LABEL"));
  text(QStringLiteral("성명"), 60, 50, QStringLiteral("HIDDEN"));
  text(QStringLiteral("홍길동"), 50, 50, QStringLiteral("A006"));
  text(QStringLiteral("성명"), 15, 50, QStringLiteral("A006"));
  return d;
}

TEST(TableCellsTest, ATextsRoomOnItsLineEndsAtTheInkOfTheFormsTexts) {
  const cad::Drawing page = SealCell();
  const TableRules cells(page, {QStringLiteral("A006")});
  constexpr double g = TableRules::kGap;
  const QString face = cad::TextFamily(page, std::get<cad::TextShape>(page.Entities()[2].shape));
  // The ink of the seals, and of the text left on the placeholder's layer, as the renderer sets them.
  auto inkOf = [&page](std::size_t entity) {
    return *cad::TextInk(page, std::get<cad::TextShape>(page.Entities()[entity].shape));
  };
  const cad::Extents seal = inkOf(2), upperSeal = inkOf(3), name = inkOf(6);
  ASSERT_GT(seal.Left, 75.0);
  ASSERT_LT(name.Right, 20.0);
  // Between the seals' inks, a line 1 mm high stays clear of both.
  const double between = (seal.Top + upperSeal.Bottom) / 2.0;
  const TextLine small = LineOfText(face, 1.0, between);
  ASSERT_GT(small.bottom, seal.Top);
  ASSERT_LT(small.top, upperSeal.Bottom);
  struct Case {
    const char* what;
    double x, y, height;
    int hAlign;
    double room;
  };
  const Case cases[] = {
      // Centred at 50 on the seal's line: the seal is nearer than the rule at 90 and than the text at 15;
      // the placeholder itself and the hidden caption are no bounds.
      {"centred on the seal's line", 50, 50, 3.5, cad::kAlignCenter, 2 * (seal.Left - g - 50)},
      {"left on the seal's line", 40, 50, 3.5, cad::kAlignLeft, seal.Left - g - 40},
      // The other text of the placeholder's layer is the form's.
      {"right on the seal's line", 70, 50, 3.5, cad::kAlignRight, 70 - name.Right - g},
      // A smaller text whose line stays above the lower seal's ink and below the upper one's.
      {"between the seals' lines", 50, between, 1.0, cad::kAlignCenter, 2 * (90 - g - 50)},
      // A line that reaches the seals' ink is bounded by it.
      {"its line reaching the seals' ink", 50, between, 3.5, cad::kAlignCenter, 2 * (seal.Left - g - 50)},
      // An anchor on the seal's ink has no room at all.
      {"centred on the seal", 80, 50, 3.5, cad::kAlignCenter, -1.0},
      {"left on the name's ink", 17, 50, 3.5, cad::kAlignLeft, -1.0},
  };
  for (const Case& c : cases) {
    const double room = cells.RoomAbout(c.x, LineOfText(face, c.height, c.y), c.hAlign);
    if (c.room < 0) {
      EXPECT_LE(room, 0.0) << c.what;
    } else {
      EXPECT_NEAR(room, c.room, 1e-9) << c.what;
    }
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
    t.widthFactor = c.design;
    t.alignment = {c.x, c.y, 0};
    t.insertion = c.hAlign == cad::kAlignLeft && c.vAlign == cad::kAlignBaseline ? t.alignment : cad::Vec3{};
    const cad::TextShape set = FittedText(rules, page, t);
    EXPECT_DOUBLE_EQ(set.widthFactor, c.factor) << c.what;
    EXPECT_EQ(set.height, 2.5) << c.what;
    EXPECT_EQ(set.UsesAlignmentPoint() ? set.alignment : set.insertion,
              t.UsesAlignmentPoint() ? t.alignment : t.insertion) << c.what;
  }
}

// A text more than twice as wide as the lower cell can take at the least factor: set at that factor,
// lower in proportion and about the middle of its capitals, wherever its vertical alignment anchors it, so that
// its ink stays in the cell's band and between its rules.
TEST(TableCellsTest, ATextTooWideForTheLeastFactorIsMadeLowerAboutTheMiddleOfItsCapitals) {
  const cad::Drawing page = TwoCells();
  const TableRules rules(page);
  constexpr double g = TableRules::kGap;
  constexpr double least = TableRules::kLeastWidthFactor;
  cad::TextShape styled;
  styled.style = 0;
  const QString family = cad::TextFamily(page, styled);
  const QString value = QStringLiteral("HEHEHEHEHEHEHEHEHEHEHEHEHEHEHEHEHEHEHEHE");
  struct Case {
    const char* what;
    std::uint8_t hAlign, vAlign;
    double x, y;
    double room;
  };
  // The capitals' middle at 45 in each case; a baseline anchor is half the height below it.
  const Case cases[] = {
      {"centred, middle", cad::kAlignCenter, cad::kAlignVMiddle, 15, 45, 10.0 - 2 * g},
      {"left, baseline", cad::kAlignLeft, cad::kAlignBaseline, 11, 45 - 1.25, 9.0 - g},
      {"right, top", cad::kAlignRight, cad::kAlignTop, 19, 45 + 1.25, 9.0 - g},
      {"centred, bottom", cad::kAlignCenter, cad::kAlignBottom, 15, 0, 10.0 - 2 * g},
      {"middle", cad::kAlignMiddle, cad::kAlignBaseline, 15, 45, 10.0 - 2 * g},
  };
  for (const Case& c : cases) {
    cad::TextShape t;
    t.value = value;
    t.height = 2.5;
    t.hAlign = c.hAlign;
    t.vAlign = c.vAlign;
    t.style = 0;
    t.alignment = {c.x, c.y, 0};
    if (c.vAlign == cad::kAlignBottom) t.alignment.y = 45 - cad::CapitalsMiddleAboveAnchor(family, t);
    t.insertion = t.UsesAlignmentPoint() ? cad::Vec3{} : t.alignment;
    cad::PlaceText(t);
    const double advance = cad::TextAdvance(family, 2.5, value);
    const double scale = c.room / (advance * least);
    ASSERT_LT(scale, 0.5) << c.what;

    const cad::TextShape set = FittedText(rules, page, t);
    EXPECT_DOUBLE_EQ(set.widthFactor, least) << c.what;
    EXPECT_DOUBLE_EQ(set.height, 2.5 * scale) << c.what;
    EXPECT_NEAR(cad::TextAdvance(family, set.height, value) * set.widthFactor, c.room, 1e-9) << c.what;
    // Where the renderer puts its capitals' ink: as long as the room, about the same middle.
    const auto before = cad::TextInk(page, t);
    const auto after = cad::TextInk(page, set);
    ASSERT_TRUE(before && after) << c.what;
    EXPECT_NEAR((after->Top + after->Bottom) / 2.0, (before->Top + before->Bottom) / 2.0, 0.01) << c.what;
    EXPECT_NEAR((after->Top + after->Bottom) / 2.0, 45.0, 0.01) << c.what;
    EXPECT_NEAR(after->Top - after->Bottom, (before->Top - before->Bottom) * scale, 1e-9) << c.what;
    EXPECT_GT(after->Left, 10.0 + g - 0.05) << c.what;
    EXPECT_LT(after->Right, 20.0 - g + 0.05) << c.what;
  }
}

// The shipped page templates and the placeholder layers the page builders write into each.
std::vector<std::pair<QString, QStringList>> ShippedPlaceholders() {
  return {
      {QStringLiteral("f001.dll"), test::LayerRange(QStringLiteral("A"), 1, 8)},
      {QStringLiteral("f0021.dll"), test::LayerRange(QStringLiteral("B"), 0, 15) << QStringLiteral("P040")},
      {QStringLiteral("f0022.dll"), {QStringLiteral("P040")}},
      {QStringLiteral("f0031.dll"), test::LayerRange(QStringLiteral("B"), 0, 20) << QStringLiteral("P040")},
      {QStringLiteral("f0032.dll"), {QStringLiteral("C000"), QStringLiteral("P040")}},
  };
}

// The placeholder of `layer`: the first text on it.
const cad::TextShape* PlaceholderOf(const cad::Drawing& page, const QString& layer) {
  for (const cad::Entity& e : page.Entities()) {
    if (e.layer != layer) continue;
    if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) return t;
  }
  return nullptr;
}

// Every placeholder of the shipped pages stands in the middle of a cell with room to spare, never
// beside a rule, where a long text could only be squeezed out of shape.
TEST(TableCellsTest, EveryPlaceholderOfTheShippedPagesHasRoomAboutItsAnchor) {
  constexpr double kLeastRoom = 20.0;
  for (const auto& [file, layers] : ShippedPlaceholders()) {
    SCOPED_TRACE(file.toStdString());
    const auto page = test::ReadPageTemplate(file);
    ASSERT_TRUE(page);
    const TableRules rules(*page, layers);
    for (const QString& layer : layers) {
      const cad::TextShape* t = PlaceholderOf(*page, layer);
      ASSERT_TRUE(t) << layer.toStdString();
      // Anchored at the middle of its capitals, so the anchor's height is the one the rules are met at.
      ASSERT_EQ(t->vAlign, cad::kAlignVMiddle) << layer.toStdString();
      const TextLine line = LineOfText(cad::TextFamily(*page, *t), t->height, t->alignment.y);
      EXPECT_GE(rules.RoomAbout(t->alignment.x, line, t->hAlign), kLeastRoom) << layer.toStdString();
    }
  }
}

// Where the form prints a text of its own in a placeholder's cell, on the placeholder's line, the
// room the placeholder is fitted to ends short of that text's ink: a text however long never
// overprints it. On the shipped pages these are the seals beside the surveyor and the inspector.
TEST(TableCellsTest, NoPlaceholderOfTheShippedPagesReachesATextOfTheFormInItsCell) {
  constexpr double g = TableRules::kGap;
  std::set<std::string> bounded;
  for (const auto& [file, layers] : ShippedPlaceholders()) {
    SCOPED_TRACE(file.toStdString());
    const auto page = test::ReadPageTemplate(file);
    ASSERT_TRUE(page);
    const TableRules rules(*page, layers);
    const std::vector<test::Rule> form = test::RulesOf(*page);
    std::set<const cad::TextShape*> placeholders;
    for (const QString& layer : layers) placeholders.insert(PlaceholderOf(*page, layer));

    for (const QString& layer : layers) {
      SCOPED_TRACE(layer.toStdString());
      const cad::TextShape& t = *PlaceholderOf(*page, layer);
      const double x = t.alignment.x, y = t.alignment.y;
      // Its cell: the rules of the form nearest on either side and above and below the anchor.
      double left = -1e9, right = 1e9, below = -1e9, above = 1e9;
      for (const test::Rule& r : form) {
        if (r.a.x == r.b.x && std::min(r.a.y, r.b.y) <= y && std::max(r.a.y, r.b.y) >= y) {
          if (r.a.x < x) left = std::max(left, r.a.x);
          else right = std::min(right, r.a.x);
        } else if (r.a.y == r.b.y && std::min(r.a.x, r.b.x) <= x && std::max(r.a.x, r.b.x) >= x) {
          if (r.a.y < y) below = std::max(below, r.a.y);
          else above = std::min(above, r.a.y);
        }
      }
      const TextLine line = LineOfText(cad::TextFamily(*page, t), t.height, y);
      const double room = rules.RoomAbout(x, line, t.hAlign);
      ASSERT_GT(room, 0.0);
      // What the longest text fills of it.
      const double from = t.hAlign == cad::kAlignLeft ? x : x - (t.hAlign == cad::kAlignRight ? room : room / 2.0);
      const double to = t.hAlign == cad::kAlignRight ? x : x + (t.hAlign == cad::kAlignLeft ? room : room / 2.0);
      for (const cad::Entity& e : page->Entities()) {
        const auto* other = std::get_if<cad::TextShape>(&e.shape);
        if (!other || placeholders.count(other) > 0) continue;
        const auto ink = cad::TextInk(*page, *other);
        if (!ink || ink->Right <= left || ink->Left >= right || ink->Top <= below || ink->Bottom >= above) continue;
        if (ink->Top <= line.bottom || ink->Bottom >= line.top) continue;  // on a line of its own in the cell
        SCOPED_TRACE(other->value.toStdString());
        bounded.insert(file.toStdString() + " " + layer.toStdString());
        if (ink->Left >= x) {
          EXPECT_LE(to, ink->Left - g + 1e-9);
        } else if (ink->Right <= x) {
          EXPECT_GE(from, ink->Right + g - 1e-9);
        } else {
          ADD_FAILURE() << "the form's text stands on the placeholder's anchor";
        }
      }
    }
  }
  EXPECT_EQ(bounded, (std::set<std::string>{"f001.dll A006", "f001.dll A008"}));
}

}  // namespace
}  // namespace app
