#include "frame/point_symbols.h"

#include "frame/view_mapping.h"
#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using overlay_test::IsPainted;
using overlay_test::Paint;
using overlay_test::PaintedBounds;
using overlay_test::PaintedPixels;
using overlay_test::Picture;
using overlay_test::Pixels;
using overlay_test::PixelSet;
using overlay_test::Steps;
using overlay_test::Union;

const QSize kImage(140, 240);
const QPointF kCentre(100, 200);

QImage Symbol(int kind, int size, const QColor& color = Qt::black, QPointF centre = kCentre) {
  return Paint(kImage, [&](QPainter& p) { frame::PaintPointSymbol(p, color, kind, centre, size); });
}

PixelSet Block(int left, int top, int right, int bottom) {
  PixelSet out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) out.emplace(x, y);
  }
  return out;
}

// Figures made of straight lines along the axes and diagonals: every pixel is known.
struct ExactCase {
  const char* name;
  int kind;
  int size;
  PixelSet pixels;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactSymbol : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactSymbol, PaintsExactlyTheseVisiblePixels) {
  const ExactCase& c = GetParam();
  const QImage image = Symbol(c.kind, c.size);
  EXPECT_EQ(PaintedPixels(image), c.pixels) << Picture(image, QRect(88, 188, 25, 25));
}

const PixelSet kDot = Pixels({{100, 200}});
// The square of kinds 8 and 11 at size 18: each side leaves out its end pixel, which the next side
// starts on, so the outline closes.
const PixelSet kSquare18 = Union({Steps(91, 191, 1, 0, 18), Steps(109, 191, 0, 1, 18), Steps(109, 209, -1, 0, 18),
                                  Steps(91, 209, 0, -1, 18)});

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExactSymbol,
    testing::Values(
        // Two diagonals, each without its end pixel: (91,191)-(108,208) and (109,191)-(92,208).
        ExactCase{"DiagonalCross18", 18, 18, Union({Steps(91, 191, 1, 1, 18), Steps(109, 191, -1, 1, 18)})},
        ExactCase{"DiagonalCross12", 18, 12, Union({Steps(94, 194, 1, 1, 12), Steps(106, 194, -1, 1, 12)})},
        ExactCase{"UprightCross", 9, 18, Union({Steps(100, 191, 0, 1, 18), Steps(91, 200, 1, 0, 18)})},
        ExactCase{"SquareWithDot", 8, 18, Union({kSquare18, kDot})},
        ExactCase{"Square", 11, 18, kSquare18},
        ExactCase{"DiamondWithTicksAndDot", 7, 18,
                  Union({Steps(100, 191, 1, 1, 9), Steps(109, 200, -1, 1, 9), Steps(100, 209, -1, -1, 9),
                         Steps(91, 200, 1, -1, 9),
                         // ticks from the corners of the box, ending at (104,204), (96,196), (104,196), (96,204)
                         Steps(109, 209, -1, -1, 5), Steps(91, 191, 1, 1, 5), Steps(109, 191, -1, 1, 5),
                         Steps(91, 209, 1, -1, 5), kDot})},
        // Filled without outline; the box leaves out its right column and bottom row.
        ExactCase{"FilledSquare", 15, 18, Block(91, 191, 108, 208)},
        ExactCase{"FilledSquare12", 15, 12, Block(94, 194, 105, 205)},
        ExactCase{"KindAbove18IsOnePixel", 19, 18, kDot},
        ExactCase{"NegativeKindIsOnePixel", -1, 18, kDot}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// Triangles and circles: their slanted and curved edges are the rasterizer's, so the checks pin what the
// figure must be: its bounds, the pixels it must and must not paint, and whether it is filled.
struct ShapeCase {
  const char* name;
  int kind;
  int size;
  QRect bounds;
  PixelSet painted;
  PixelSet blank;
  bool filled;  // every row of the figure is one unbroken run
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapedSymbol : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedSymbol, HasItsBoundsCornersAndInside) {
  const ShapeCase& c = GetParam();
  const QImage image = Symbol(c.kind, c.size);
  const std::string picture = Picture(image, QRect(88, 188, 25, 25));
  EXPECT_EQ(PaintedBounds(image), c.bounds) << picture;
  for (const auto& [x, y] : c.painted) EXPECT_TRUE(IsPainted(image, x, y)) << x << "," << y << "\n" << picture;
  for (const auto& [x, y] : c.blank) EXPECT_FALSE(IsPainted(image, x, y)) << x << "," << y << "\n" << picture;
  if (c.filled) {
    for (int y = c.bounds.top(); y <= c.bounds.bottom(); ++y) {
      int first = -1, last = -1, count = 0;
      for (int x = c.bounds.left(); x <= c.bounds.right(); ++x) {
        if (!IsPainted(image, x, y)) continue;
        if (first < 0) first = x;
        last = x;
        ++count;
      }
      EXPECT_EQ(count, last - first + 1) << "row " << y << " has a gap\n" << picture;
    }
  }
}

// Corners of the size-18 triangles at centre (100, 200): h = 16, rows 192 and 208.
const PixelSet kUp18 = Pixels({{100, 192}, {109, 208}, {91, 208}});
const PixelSet kDown18 = Pixels({{100, 208}, {109, 192}, {91, 192}});

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapedSymbol,
    testing::Values(
        ShapeCase{"UpTriangle", 0, 18, QRect(QPoint(91, 192), QPoint(109, 208)),
                  Union({kUp18, Steps(91, 208, 1, 0, 19)}), Pixels({{100, 200}, {100, 193}}), false},
        ShapeCase{"UpTriangle12", 0, 12, QRect(QPoint(94, 195), QPoint(106, 205)),
                  Pixels({{100, 195}, {106, 205}, {94, 205}}), Pixels({{100, 200}}), false},
        // The lowest third filled: the quadrilateral (106,202), (109,208), (91,208), (94,202).
        ShapeCase{"UpTriangleLowestThirdFilled", 1, 18, QRect(QPoint(91, 192), QPoint(109, 208)),
                  Union({kUp18, Steps(94, 202, 1, 0, 13), Steps(92, 206, 1, 0, 17)}),
                  Pixels({{100, 201}, {100, 196}}), false},
        // The tip filled: (100,192), (104,198), (98,198).
        ShapeCase{"UpTriangleTipFilled", 2, 18, QRect(QPoint(91, 192), QPoint(109, 208)),
                  Union({kUp18, Pixels({{104, 198}, {98, 198}, {100, 196}, {101, 197}})}),
                  Pixels({{100, 199}, {100, 204}}), false},
        // Circle in the box (91,191)-(109,209) with the triangle (107,204), (92,204), (100,191).
        ShapeCase{"CircleWithTriangle", 3, 18, QRect(QPoint(91, 191), QPoint(108, 208)),
                  Union({Pixels({{107, 204}, {92, 204}, {100, 191}}), Steps(92, 204, 1, 0, 16)}),
                  Pixels({{100, 200}, {100, 206}}), false},
        ShapeCase{"DownTriangle", 4, 18, QRect(QPoint(91, 192), QPoint(109, 208)),
                  Union({kDown18, Steps(91, 192, 1, 0, 19)}), Pixels({{100, 200}}), false},
        // Outer circle, inner circle in the box (95,195)-(105,205) and the centre dot.
        ShapeCase{"TwoCirclesAndDot", 5, 18, QRect(QPoint(91, 191), QPoint(108, 208)),
                  Pixels({{100, 200}, {95, 200}, {104, 200}, {100, 195}, {100, 204}}),
                  Pixels({{96, 200}, {99, 200}, {103, 200}, {94, 200}, {105, 200}}), false},
        ShapeCase{"CircleAndDot", 6, 18, QRect(QPoint(91, 191), QPoint(108, 208)),
                  Pixels({{100, 200}, {91, 200}, {108, 200}, {100, 191}, {100, 208}}),
                  Pixels({{99, 200}, {101, 200}, {95, 200}}), false},
        ShapeCase{"Circle", 10, 18, QRect(QPoint(91, 191), QPoint(108, 208)),
                  Pixels({{91, 200}, {108, 200}, {100, 191}, {100, 208}}), Pixels({{100, 200}, {92, 200}}), false},
        ShapeCase{"FilledDisc", 14, 18, QRect(QPoint(91, 191), QPoint(108, 208)),
                  Pixels({{100, 200}, {91, 200}, {108, 200}, {100, 191}, {100, 208}}), Pixels({{91, 191}}), true},
        // The selected point's marker: size 12 in the box (94,194)-(106,206).
        ShapeCase{"FilledDisc12", 14, 12, QRect(QPoint(94, 194), QPoint(105, 205)),
                  Pixels({{100, 200}, {94, 200}, {105, 200}, {100, 194}, {100, 205}}), Pixels({{94, 194}}), true},
        ShapeCase{"FilledDownTriangle", 16, 18, QRect(QPoint(91, 192), QPoint(109, 208)),
                  Union({kDown18, Pixels({{100, 200}, {100, 193}})}), Pixels({{92, 196}}), true},
        ShapeCase{"FilledUpTriangle12", 17, 12, QRect(QPoint(94, 195), QPoint(106, 205)),
                  Pixels({{100, 195}, {106, 205}, {94, 205}, {100, 200}, {100, 204}}), Pixels({{95, 200}}), true}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(PointSymbol, KindsWithTheSameFigurePaintTheSamePixels) {
  EXPECT_EQ(PaintedPixels(Symbol(0, 18)), PaintedPixels(Symbol(13, 18)));
  EXPECT_EQ(PaintedPixels(Symbol(0, 12)), PaintedPixels(Symbol(13, 12)));
  EXPECT_EQ(PaintedPixels(Symbol(4, 18)), PaintedPixels(Symbol(12, 18)));
  // The filled triangle covers its outline.
  const PixelSet filled = PaintedPixels(Symbol(17, 18));
  for (const auto& p : PaintedPixels(Symbol(0, 18))) EXPECT_TRUE(filled.count(p)) << p.first << "," << p.second;
}

TEST(PointSymbol, SizesSixAndSevenAreTheSameSymbol) {
  for (int kind = -1; kind <= 19; ++kind) {
    EXPECT_EQ(PaintedPixels(Symbol(kind, 6)), PaintedPixels(Symbol(kind, 7))) << "kind " << kind;
  }
}

TEST(PointSymbol, SizeZeroCollapsesOntoTheCentre) {
  for (int kind = -1; kind <= 19; ++kind) {
    for (const int size : {0, 1}) {
      PixelSet allowed = kDot;
      // Kind 2's filled tip keeps its corners one pixel right of and below the centre; kind 5's inner
      // circle keeps radius 1, the box (99,199)-(101,201).
      if (kind == 2) allowed = Pixels({{100, 200}, {101, 201}});
      if (kind == 5) allowed = Block(99, 199, 100, 200);
      for (const auto& p : PaintedPixels(Symbol(kind, size))) {
        EXPECT_TRUE(allowed.count(p)) << "kind " << kind << " size " << size << " paints " << p.first << ","
                                      << p.second;
      }
    }
  }
  EXPECT_EQ(PaintedPixels(Symbol(2, 0)), Pixels({{100, 200}, {101, 201}}));
  EXPECT_EQ(PaintedPixels(Symbol(5, 0)), Block(99, 199, 100, 200));
}

TEST(PointSymbol, PaintsOnlyInItsColourWithoutBlending) {
  const QColor red(Qt::red);
  for (int kind = -1; kind <= 19; ++kind) {
    const QImage image = Symbol(kind, 18, red);
    const PixelSet pixels = PaintedPixels(image);
    EXPECT_FALSE(pixels.empty()) << "kind " << kind;
    for (const auto& [x, y] : pixels) {
      ASSERT_EQ(image.pixel(x, y), red.rgb()) << "kind " << kind << " at " << x << "," << y;
    }
  }
}

TEST(PointSymbol, LeavesThePainterAsItFoundIt) {
  Paint(kImage, [](QPainter& p) {
    const QPen pen(Qt::green, 3, Qt::DashLine);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    p.setPen(pen);
    p.setBrush(brush);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int kind = -1; kind <= 19; ++kind) {
      frame::PaintPointSymbol(p, Qt::red, kind, kCentre, 18);
      EXPECT_EQ(p.pen(), pen) << "kind " << kind;
      EXPECT_EQ(p.brush(), brush) << "kind " << kind;
      EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing)) << "kind " << kind;
    }
  });
}

TEST(PointSymbol, CoordinatesLeftOfAndAboveTheViewTruncateTowardZero) {
  // Centre (3, 2), size 18: the triangle's apex lies on row -5 (not -6) and its base on row 10. The
  // painter is shifted so that negative rows show.
  const QImage image = Paint(kImage, [](QPainter& p) {
    p.translate(20, 20);
    frame::PaintPointSymbol(p, Qt::black, 0, QPointF(3, 2), 18);
  });
  EXPECT_EQ(PaintedBounds(image), QRect(QPoint(20 + 3 - 9, 20 - 5), QPoint(20 + 3 + 9, 20 + 10)))
      << Picture(image, QRect(0, 0, 40, 40));
}

TEST(PointSymbol, OnAScaledPainterEveryPixelBecomesABlock) {
  // As on a screen with two device pixels to the pixel: the figure keeps its shape, twice as large.
  for (const int kind : {7, 8, 15, 18}) {
    PixelSet expected;
    for (const auto& [x, y] : PaintedPixels(Symbol(kind, 12, Qt::black, QPointF(30, 40)))) {
      expected.insert({{2 * x, 2 * y}, {2 * x + 1, 2 * y}, {2 * x, 2 * y + 1}, {2 * x + 1, 2 * y + 1}});
    }
    const QImage image = Paint(kImage, [&](QPainter& p) {
      p.scale(2, 2);
      frame::PaintPointSymbol(p, Qt::black, kind, QPointF(30, 40), 12);
    });
    EXPECT_EQ(PaintedPixels(image), expected) << "kind " << kind << "\n" << Picture(image, QRect(40, 60, 40, 40));
  }
}

TEST(PointSymbol, AtADrawingPointUsesTheViewsPixel) {
  // One pixel per unit with the drawing point (0, 300) at the top-left: (100.4, 99.6) shows at (100, 200).
  const frame::ViewMapping view = frame::ViewMapping::Uniform(1.0, 0.0, 300.0);
  const QImage image = Paint(kImage, [&](QPainter& p) {
    frame::PaintPointSymbol(p, view, Qt::black, 18, 100.4, 99.6, 18);
  });
  EXPECT_EQ(PaintedPixels(image), PaintedPixels(Symbol(18, 18)));
}

TEST(PointSymbol, NothingWithoutAPixel) {
  frame::ViewMapping noDrawing = frame::ViewMapping::Uniform(1.0, 0.0, 300.0);
  noDrawing.drawingToScreen = [](double, double) { return std::optional<QPointF>(); };
  const frame::ViewMapping view = frame::ViewMapping::Uniform(1.0, 0.0, 300.0);
  const QImage image = Paint(kImage, [&](QPainter& p) {
    frame::PaintPointSymbol(p, noDrawing, Qt::black, 14, 100, 100, 18);
    frame::PaintPointSymbol(p, view, Qt::black, 14, std::nan(""), 100, 18);
    frame::PaintPointSymbol(p, view, Qt::black, 14, 100, std::numeric_limits<double>::infinity(), 18);
  });
  EXPECT_TRUE(PaintedPixels(image).empty());
}

}  // namespace
