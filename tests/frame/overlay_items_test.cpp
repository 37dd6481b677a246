/*
 * Tests OverlayItems, the list of TTmpEntity items painted over the drawing. It covers how
 * AddPointMarker fills an item, how adding, removing and clearing change the painted list and the
 * secondary list, and when these call the repaint request. It also checks how PaintOverlays draws
 * each kind through a ViewMapping. Painting goes into a 240 x 240 image under kView, and the
 * results are compared as painted-pixel sets against PaintPointSymbol or against a list built
 * without the items in question. Broken items must be skipped without stopping the rest and
 * without leaving the painter changed.
 */
#include "frame/overlay_items.h"

#include "frame/point_symbols.h"
#include "frame/view_mapping.h"
#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using frame::OverlayItems;
using frame::TTmpEntity;
using overlay_test::Paint;
using overlay_test::PaintedPixels;
using overlay_test::Picture;
using overlay_test::PixelSet;

// Every painted comparison uses this size, so pixel sets from different lists line up.
const QSize kImage(240, 240);
// One pixel per drawing unit; the drawing point (0, 300) at the top-left corner.
const frame::ViewMapping kView = frame::ViewMapping::Uniform(1.0, 0.0, 300.0);

// Keeps the list order, so comparisons check order as well as content.
std::vector<QString> Names(const std::vector<TTmpEntity>& items) {
  std::vector<QString> out;
  for (const TTmpEntity& item : items) out.push_back(item.Name);
  return out;
}

// Paints the list onto a fresh image; the mapping defaults to kView.
QImage PaintItems(const OverlayItems& items, const frame::ViewMapping& view = kView) {
  return Paint(kImage, [&](QPainter& p) { items.PaintOverlays(p, view); });
}

TEST(OverlayItems, PointMarkerCarriesItsValues) {
  OverlayItems items;
  // Arguments are symbol kind, colour, drawing x and y, size, label and name; the item's Kind is
  // "PT", the symbol kind is stored as text in Param, and the item holds one point.
  items.AddPointMarker(18, Qt::black, 100.5, 200.25, 18, "_MeasPts", "_MeasPts");
  ASSERT_EQ(items.Overlays().size(), 1u);
  const TTmpEntity& item = items.Overlays()[0];
  EXPECT_EQ(item.Kind, "PT");
  EXPECT_EQ(item.Param, "18");
  EXPECT_EQ(item.Label, "_MeasPts");
  EXPECT_EQ(item.Name, "_MeasPts");
  EXPECT_EQ(item.Count, 1);
  EXPECT_EQ(item.X, std::vector<double>{100.5});
  EXPECT_EQ(item.Y, std::vector<double>{200.25});
  EXPECT_EQ(item.Color, QColor(Qt::black));
  EXPECT_EQ(item.Size, 18);
}

TEST(OverlayItems, BlankNameTakesTheLabel) {
  struct Case {
    QString name;
    QString expected;
  };
  // Blank: empty, or starting below a space. A single space is not blank.
  const Case cases[] = {{"", "A"}, {"\t", "A"}, {QString(QChar(0x1F)) + "x", "A"}, {" ", " "}, {"B", "B"}};
  for (const Case& c : cases) {
    OverlayItems items;
    // The label is the sixth argument and the name the seventh; only the name falls back, and the
    // label stays as given.
    items.AddPointMarker(14, Qt::red, 1, 2, 12, "A", c.name);
    EXPECT_EQ(items.Overlays().at(0).Name, c.expected) << c.name.toStdString();
    EXPECT_EQ(items.Overlays().at(0).Label, "A");
  }
}

TEST(OverlayItems, SetPointCountGivesZeroedPoints) {
  TTmpEntity item;
  EXPECT_EQ(item.Count, 0);
  EXPECT_TRUE(item.X.empty());
  // SetPointCount sets Count and sizes X and Y to that many zeros; a default item has no points.
  item.SetPointCount(3);
  EXPECT_EQ(item.Count, 3);
  EXPECT_EQ(item.X, std::vector<double>(3, 0.0));
  EXPECT_EQ(item.Y, std::vector<double>(3, 0.0));
}

// One row of the parameterised list test: the starting names, the operation, how many repaint
// requests it must make, and the names left afterwards.
struct ListCase {
  const char* name;
  std::vector<QString> before;  // names of "PT" items in the list beforehand
  std::function<void(OverlayItems&)> operation;
  int repaints;
  std::vector<QString> after;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class OverlayListChange : public testing::TestWithParam<ListCase> {};

TEST_P(OverlayListChange, ChangesTheListAndRepaintsAsOften) {
  const ListCase& c = GetParam();
  int repaints = 0;
  // The constructor's argument is the repaint request; here it only counts calls.
  OverlayItems items([&] { ++repaints; });
  for (const QString& name : c.before) items.AddPointMarker(18, Qt::black, 1, 2, 18, name, name);
  EXPECT_EQ(repaints, 0) << "adding repaints nothing";
  c.operation(items);
  EXPECT_EQ(repaints, c.repaints);
  EXPECT_EQ(Names(items.Overlays()), c.after);
}

// The rows show that RemoveOverlay matches names exactly and by case, and that only the exact name
// "ALL" removes every item. It requests one repaint on a non-empty list even when nothing matched,
// and none on an empty list. ClearOverlays repaints even an empty list, and ClearSecondaryOverlays
// does not repaint.
INSTANTIATE_TEST_SUITE_P(
    Operations, OverlayListChange,
    testing::Values(
        ListCase{"AddPointMarker", {"a"}, [](OverlayItems& o) { o.AddPointMarker(14, Qt::red, 0, 0, 12, "b", "b"); },
                 0, {"a", "b"}},
        ListCase{"RemoveFromEmptyList", {}, [](OverlayItems& o) { o.RemoveOverlay("_MeasPts"); }, 0, {}},
        ListCase{"RemoveAllFromEmptyList", {}, [](OverlayItems& o) { o.RemoveOverlay("ALL"); }, 0, {}},
        ListCase{"RemoveEveryItemOfTheName",
                 {"_MeasPts", "_SelPtNo", "_MeasPts", "_PtNo", "_MeasPts"},
                 [](OverlayItems& o) { o.RemoveOverlay("_MeasPts"); },
                 1,
                 {"_SelPtNo", "_PtNo"}},
        ListCase{"RemoveKeepsTheOrderOfTheRest",
                 {"a", "b", "a", "c", "d"},
                 [](OverlayItems& o) { o.RemoveOverlay("a"); },
                 1,
                 {"b", "c", "d"}},
        ListCase{"RemoveComparesWithCase",
                 {"_MeasPts", "_SelPtNo"},
                 [](OverlayItems& o) { o.RemoveOverlay("_measpts"); },
                 1,
                 {"_MeasPts", "_SelPtNo"}},
        ListCase{"RemoveOfAnUnknownNameStillRepaints",
                 {"a"},
                 [](OverlayItems& o) { o.RemoveOverlay("z"); },
                 1,
                 {"a"}},
        ListCase{"RemoveAll", {"a", "b"}, [](OverlayItems& o) { o.RemoveOverlay("ALL"); }, 1, {}},
        ListCase{"AllIsExact", {"a", "all"}, [](OverlayItems& o) { o.RemoveOverlay("all"); }, 1, {"a"}},
        ListCase{"Clear", {"a", "b"}, [](OverlayItems& o) { o.ClearOverlays(); }, 1, {}},
        ListCase{"ClearOfAnEmptyListRepaints", {}, [](OverlayItems& o) { o.ClearOverlays(); }, 1, {}},
        ListCase{"ClearSecondaryLeavesThePaintedList",
                 {"a"},
                 [](OverlayItems& o) { o.ClearSecondaryOverlays(); },
                 0,
                 {"a"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(OverlayItems, ClearSecondaryEmptiesTheSecondList) {
  int repaints = 0;
  OverlayItems items([&] { ++repaints; });
  TTmpEntity item;
  item.Kind = "PT";
  // SecondaryOverlays hands out the list itself, so items can be pushed into it directly.
  items.SecondaryOverlays().push_back(item);
  items.SecondaryOverlays().push_back(item);
  items.ClearSecondaryOverlays();
  EXPECT_TRUE(items.SecondaryOverlays().empty());
  EXPECT_EQ(repaints, 0);
}

TEST(OverlayItems, RepaintRequestCanBeConnectedLater) {
  OverlayItems items;
  items.ClearOverlays();  // nobody listening yet
  int repaints = 0;
  items.SetRepaintRequest([&] { ++repaints; });
  items.ClearOverlays();
  EXPECT_EQ(repaints, 1);
}

TEST(OverlayPaint, MarkerShowsAtThePointsPixelAtEveryScale) {
  OverlayItems items;
  items.AddPointMarker(18, Qt::black, 100.5, 200.25, 18, "_MeasPts", "_MeasPts");
  // (100.5, 200.25) shows at (101, 100) at one pixel per unit, at (50, 50) zoomed out to a half.
  const struct {
    frame::ViewMapping view;
    QPointF pixel;
  } cases[] = {{kView, QPointF(101, 100)}, {frame::ViewMapping::Uniform(0.5, 0.0, 300.0), QPointF(50, 50)}};
  for (const auto& c : cases) {
    const QImage expected =
        Paint(kImage, [&](QPainter& p) { frame::PaintPointSymbol(p, Qt::black, 18, c.pixel, 18); });
    // The list must paint exactly what PaintPointSymbol paints at the mapped pixel.
    const QImage image = PaintItems(items, c.view);
    EXPECT_EQ(PaintedPixels(image), PaintedPixels(expected)) << Picture(image, QRect(30, 30, 90, 90));
    EXPECT_EQ(PaintedPixels(image).size(), 35u);  // two diagonals of 18 crossing on one pixel
  }
}

TEST(OverlayPaint, LaterItemsLieOverEarlierOnes) {
  const QColor red(Qt::red), blue(Qt::blue);
  for (const bool redFirst : {true, false}) {
    OverlayItems items;
    // Two kind-14 markers of size 18, four units apart; where they overlap, the one added second
    // must lie on top.
    items.AddPointMarker(14, redFirst ? red : blue, 100, 200, 18, "a", "a");
    items.AddPointMarker(14, redFirst ? blue : red, 104, 200, 18, "b", "b");
    const QImage image = PaintItems(items);
    // Pixel (102, 100) lies in both discs.
    EXPECT_EQ(image.pixel(102, 100), (redFirst ? blue : red).rgb());
    // Column 93 lies only in the disc centred on column 100, so it keeps the first item's colour.
    EXPECT_EQ(image.pixel(93, 100), (redFirst ? red : blue).rgb());
  }
}

// Builds an item directly rather than through AddPointMarker; Count is set from x's length before
// X and Y are replaced.
TTmpEntity Item(const QString& kind, std::vector<double> x, std::vector<double> y, const QString& param = {}) {
  TTmpEntity item;
  item.Kind = kind;
  item.Param = param;
  item.SetPointCount(static_cast<int>(x.size()));
  item.X = std::move(x);
  item.Y = std::move(y);
  item.Color = Qt::black;
  return item;
}

TEST(OverlayPaint, BrokenItemsAreSkippedAndTheRestStillPainted) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    TTmpEntity item;
  };
  // Each case breaks one rule: a Param that is not a whole number or is empty, too few points for
  // the kind, a NaN or an oversized value where a coordinate, angle, size or arrow head is needed,
  // a kind in lower case or unknown, or a bitmap file that cannot be read.
  const Case cases[] = {
      {"SymbolKindNotANumber", Item("PT", {50}, {250}, "x18")},
      {"SymbolKindEmpty", Item("PT", {50}, {250}, "")},
      {"PointWithoutPoints", Item("PT", {}, {}, "18")},
      {"KindInLowerCase", Item("pt", {50}, {250}, "18")},
      {"UnknownKind", Item("CROSS", {50}, {250}, "18")},
      {"LineWithOnePoint", Item("LINE", {50}, {250})},
      {"LineNotANumber", Item("LINE", {nan, 60}, {250, 250})},
      {"CircleWithoutRadius", Item("CIRCLE", {50}, {250})},
      {"ArcWithTwoPoints", Item("ARC", {50, 10}, {250, 0})},
      {"ArcAngleNotANumber", Item("ARC", {50, 10, nan}, {250, 0, 90})},
      {"SolidWithThreePoints", Item("SOLID", {0, 10, 10}, {250, 250, 240})},
      {"ArrowWithTwoPoints", Item("ARRORW", {0, 50}, {250, 250})},
      {"ArrowHeadNotANumber", Item("ARRORWF", {0, 50, nan}, {250, 250, 5})},
      {"ArrowHeadBeyondWholeNumbers", Item("ARRORW", {0, 50, 1e300}, {250, 250, 5})},
      {"TextWithoutPoints", Item("TEXT", {}, {}, "abc")},
      {"RotatedTextSizeNotANumber", Item("TEXT3", {50, nan}, {250, 0}, "abc")},
      {"EllipseWithTwoPoints", Item("ELLIPSE", {0, 50}, {250, 250})},
      {"BitmapThatCannotBeRead", Item("BMP", {0, 0}, {300, 0}, QString(FIXTURES_DIR) + "/no such file.bmp")},
  };
  // The reference is the good marker alone; each broken item added before it must leave exactly
  // these pixels.
  OverlayItems good;
  good.AddPointMarker(18, Qt::black, 150, 150, 18, "g", "g");
  const PixelSet expected = PaintedPixels(PaintItems(good));
  for (const Case& c : cases) {
    OverlayItems items;
    items.AddOverlay(c.item);
    items.AddPointMarker(18, Qt::black, 150, 150, 18, "g", "g");
    const QImage image = PaintItems(items);
    EXPECT_EQ(PaintedPixels(image), expected) << c.name;
    EXPECT_EQ(items.Overlays().size(), 2u) << c.name << ": a skipped item stays in the list";
  }
}

TEST(OverlayPaint, PolylineCountBeyondItsPointsIsSkipped) {
  TTmpEntity item = Item("POLYLINE", {10, 100}, {250, 250});
  // Count 3 with only two points paints nothing; with Count 2 the segment from x 10 to 100 gives
  // 90 pixels, its end left out.
  item.Count = 3;
  OverlayItems items;
  items.AddOverlay(item);
  EXPECT_TRUE(PaintedPixels(PaintItems(items)).empty());
  items.ClearOverlays();
  item.Count = 2;
  items.AddOverlay(item);
  EXPECT_EQ(PaintedPixels(PaintItems(items)).size(), 90u);
}

TEST(OverlayPaint, SecondaryItemsAreNotPainted) {
  OverlayItems items;
  // Only Overlays() is painted; items in the secondary list are kept but not drawn.
  items.SecondaryOverlays().push_back(Item("PT", {150}, {150}, "14"));
  EXPECT_TRUE(PaintedPixels(PaintItems(items)).empty());
}

TEST(OverlayPaint, EveryItemLeavesThePainterAsItFoundIt) {
  OverlayItems items;
  items.AddOverlay(Item("TEXT", {10}, {290}, "text"));
  items.AddOverlay(Item("TEXT2", {10, 3}, {280, 4}, "text2"));
  items.AddOverlay(Item("TEXT3", {10, 12}, {200, 0}, "text3"));
  items.AddOverlay(Item("LINE", {0, 100}, {0, 100}));
  items.AddOverlay(Item("SOLID", {0, 10, 10, 0}, {0, 0, 10, 10}));
  items.AddOverlay(Item("ARRORWF", {0, 50, 6}, {0, 50, 8}));
  items.AddOverlay(Item("CIRCLE", {50, 10}, {50, 0}));
  items.AddOverlay(Item("ARC", {50, 10, 0}, {50, 0, 90}));
  items.AddOverlay(Item("ELLIPSE", {40, 60, 50}, {50, 50, 55}));
  items.AddOverlay(Item("POLYLINE", {0, 10, 20}, {0, 10, 0}));
  items.AddPointMarker(14, Qt::red, 100, 100, 12, "s", "s");
  // The painter gets a dashed green pen, a patterned blue brush and a 17-pixel font. After every
  // kind has painted, these must still be set, with antialiasing off and an identity transform.
  Paint(kImage, [&](QPainter& p) {
    const QPen pen(Qt::green, 3, Qt::DashLine);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    p.setPen(pen);
    p.setBrush(brush);
    p.setFont(font);
    items.PaintOverlays(p, kView);
    EXPECT_EQ(p.pen(), pen);
    EXPECT_EQ(p.brush(), brush);
    EXPECT_EQ(p.font(), font);
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(p.transform().isIdentity());
  });
}

TEST(OverlayPaint, MarkersJustOutsideTheViewStillShowTheirEdge) {
  // Centres beyond each edge of the 240 x 240 image, close enough for the figure to reach in.
  const struct {
    int kind, size;
    QPointF pixel;
  } cases[] = {{15, 18, {-5, 100}},  {15, 18, {-9, 100}},  {15, 18, {248, 100}}, {14, 18, {100, -8}},
               {14, 18, {100, 248}}, {18, 18, {-9, -9}},   {5, 1, {-1, 100}},    {2, 0, {-1, -1}},
               {15, 18, {-10, 100}}, {15, -18, {249, 100}}};
  for (const auto& c : cases) {
    OverlayItems items;
    // Under kView the drawing y is 300 minus the wanted pixel row, so each marker centres on
    // c.pixel, including a size of 0 or a negative size.
    items.AddPointMarker(c.kind, Qt::black, c.pixel.x(), 300 - c.pixel.y(), c.size, "edge", "edge");
    const QImage direct =
        Paint(kImage, [&](QPainter& p) { frame::PaintPointSymbol(p, Qt::black, c.kind, c.pixel, c.size); });
    EXPECT_EQ(PaintedPixels(PaintItems(items)), PaintedPixels(direct))
        << "kind " << c.kind << " at " << c.pixel.x() << "," << c.pixel.y();
  }
  OverlayItems reaching;
  reaching.AddPointMarker(15, Qt::black, -5, 200, 18, "edge", "edge");
  // A size-18 square spans 9 pixels left to 8 right of its centre, so centred at column -5 it
  // covers columns -14 to 3; four columns of 18 rows give 72 pixels.
  EXPECT_EQ(PaintedPixels(PaintItems(reaching)).size(), 4u * 18u);  // columns 0 to 3 of the square
}

TEST(OverlayPaint, FarAwayMarkersAreNotWrappedIntoTheView) {
  // 2^32 + 50 pixels would land on pixel 50 if it were cut to 32 bits.
  const double wraps = 4294967296.0 + 50.0;
  const struct {
    double x, y;
  } cases[] = {{wraps, 150}, {150, 300 - wraps}, {-wraps + 100, 150}, {1e300, -1e300}, {wraps, 300 - wraps}};
  // Each case places a square, a large disc and a line far enough out that any 32-bit wrap would
  // bring them back into the view; none may paint.
  for (const auto& c : cases) {
    OverlayItems items;
    items.AddPointMarker(15, Qt::black, c.x, c.y, 18, "far", "far");
    items.AddPointMarker(14, Qt::black, c.x, c.y, 120, "far", "far");
    items.AddOverlay(Item("LINE", {c.x, c.x + 10}, {c.y, c.y}));
    EXPECT_TRUE(PaintedPixels(PaintItems(items)).empty()) << c.x << "," << c.y;
  }
}

TEST(OverlayPaint, LineToAFarPointKeepsItsDirection) {
  // From (0, 100) to a point 1e12 pixels away along the diagonal: the pixels in view are the diagonal's.
  OverlayItems items;
  // Under kView, (0, 200) is pixel (0, 100) and the far end lies on the same diagonal, so y - x
  // stays 100; columns 0 to 139 reach rows 100 to 239, giving 140 pixels.
  items.AddOverlay(Item("LINE", {0, 1e12}, {200, 200 - 1e12}));
  const PixelSet pixels = PaintedPixels(PaintItems(items));
  EXPECT_EQ(pixels.size(), 140u);
  for (const auto& [x, y] : pixels) EXPECT_EQ(y - x, 100) << x << "," << y;
}

}  // namespace

namespace {

// Whatever was removed before them, the items left paint as a list that only ever held them: each
// keeps its own symbol, added as a marker or as an item of any kind.
TEST(OverlayPaint, ItemsLeftAfterARemovalPaintTheirOwnSymbols) {
  // Builds the same kept items in the same order, optionally mixed with "gone" items of other
  // kinds, added both as markers and as a PT item added directly.
  const auto fill = [](OverlayItems& items, bool withRemoved) {
    if (withRemoved) items.AddPointMarker(18, Qt::black, 40, 260, 18, "gone", "gone");
    items.AddPointMarker(14, Qt::red, 100, 200, 12, "kept", "kept");
    if (withRemoved) {
      TTmpEntity gone = Item("PT", {60}, {240}, "3");
      gone.Name = "gone";
      items.AddOverlay(gone);
    }
    // This item has a Param padded with spaces and no Name, so it is the one that DropOverlay("")
    // removes later.
    items.AddOverlay(Item("PT", {160}, {140}, " 18 "));
    if (withRemoved) items.AddPointMarker(5, Qt::blue, 120, 120, 18, "gone", "gone");
    items.AddPointMarker(7, Qt::blue, 60, 60, 18, "kept", "kept");
  };
  OverlayItems onlyKept;
  fill(onlyKept, false);
  OverlayItems items;
  fill(items, true);

  // After the removal, both the names and the painted image must match the list built without the
  // removed items, so no removed item's symbol may carry over to a kept one.
  items.RemoveOverlay("gone");
  EXPECT_EQ(Names(items.Overlays()), Names(onlyKept.Overlays()));
  EXPECT_EQ(PaintItems(items), PaintItems(onlyKept));

  items.DropOverlay("");  // the items without a name go too
  OverlayItems onlyNamed;
  onlyNamed.AddPointMarker(14, Qt::red, 100, 200, 12, "kept", "kept");
  onlyNamed.AddPointMarker(7, Qt::blue, 60, 60, 18, "kept", "kept");
  EXPECT_EQ(Names(items.Overlays()), Names(onlyNamed.Overlays()));
  EXPECT_EQ(PaintItems(items), PaintItems(onlyNamed));
}

}  // namespace
