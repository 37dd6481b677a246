/*
 * Tests the pixel routines under the overlays. ToPixel turns a double into a pixel coordinate.
 * RasterLine reports the pixels of a segment inside a clip rectangle. OverlayCanvas draws
 * ellipses, rectangles and arcs through a QPainter. Images come from overlay_test_support's Paint
 * and are compared as sets of painted pixels, so only which pixels are set matters.
 */
#include "frame/overlay_canvas.h"

#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using overlay_test::Paint;
using overlay_test::PaintedPixels;
using overlay_test::PixelSet;

// Collects every pixel RasterLine reports for the segment within clip; a set, so order and repeats
// don't count.
PixelSet Line(QPoint from, QPoint to, const QRect& clip) {
  PixelSet out;
  frame::RasterLine(from, to, clip, [&](int x, int y) { out.emplace(x, y); });
  return out;
}

TEST(ToPixel, TruncatesTowardZeroAndHoldsFarValues) {
  const double limit = frame::kPixelLimit;
  const struct {
    double value;
    int expected;
  } cases[] = {{2.7, 2},
               {-2.7, -2},
               {-0.5, 0},
               {1e300, static_cast<int>(limit)},
               {-1e300, -static_cast<int>(limit)},
               {4294967296.0 + 50, static_cast<int>(limit)},
               {std::numeric_limits<double>::infinity(), static_cast<int>(limit)},
               {std::nan(""), 0}};
  // Values past kPixelLimit are held at plus or minus the limit rather than wrapped, so 2^32 + 50
  // does not become 50; NaN gives 0, and the rest truncate toward zero as a plain cast does.
  for (const auto& c : cases) EXPECT_EQ(frame::ToPixel(c.value), c.expected) << c.value;
}

TEST(RasterLine, ClippingKeepsThePixelsOfTheWholeLine) {
  const QRect everywhere(-5000, -5000, 10000, 10000);
  const QRect view(0, 0, 240, 180);
  const struct {
    QPoint from, to;
  } cases[] = {{{-1000, -500}, {1000, 500}}, {{1000, 500}, {-1000, -500}}, {{-300, 600}, {700, -400}},
               {{120, -3000}, {121, 3000}}, {{-4000, 17}, {4000, 18}},  {{50, 50}, {60, 53}}};
  // Each line is rastered once over a huge clip and then cut to the view; rastering it with the
  // view as clip must give exactly those pixels, so clipping must not shift where the steps fall.
  for (const auto& c : cases) {
    PixelSet inView;
    for (const auto& p : Line(c.from, c.to, everywhere)) {
      if (view.contains(p.first, p.second)) inView.insert(p);
    }
    EXPECT_FALSE(inView.empty());
    EXPECT_EQ(Line(c.from, c.to, view), inView) << c.from.x() << "," << c.from.y();
  }
}

// A line gives one pixel per unit of its longer axis, counting the start but not the end: 10
// pixels for (0,0)-(10,3), 20 for a rise of 20, and none when both ends are equal.
TEST(RasterLine, StepsOncePerPixelOfTheLongerAxisWithoutTheEnd) {
  const QRect clip(-100, -100, 400, 400);
  const PixelSet shallow = Line({0, 0}, {10, 3}, clip);
  EXPECT_EQ(shallow.size(), 10u);
  EXPECT_TRUE(shallow.count({0, 0}));
  EXPECT_FALSE(shallow.count({10, 3}));
  const PixelSet steep = Line({5, 5}, {2, -15}, clip);
  EXPECT_EQ(steep.size(), 20u);
  EXPECT_TRUE(steep.count({5, 5}));
  EXPECT_FALSE(steep.count({2, -15}));
  EXPECT_TRUE(Line({7, 7}, {7, 7}, clip).empty());
}

TEST(OverlayCanvas, EllipsesAreSymmetricAndFilledWithoutGaps) {
  for (const int size : {1, 2, 3, 8, 13, 40, 41}) {
    // Each width is drawn once as a circle and once as an ellipse about half as high.
    for (const int height : {size, size / 2 + 1}) {
      const QImage image = Paint(QSize(120, 120), [&](QPainter& p) {
        frame::OverlayCanvas canvas(p);
        canvas.SetPenColor(Qt::black);
        canvas.SetBrushSolid(Qt::black);
        canvas.Ellipse(10, 10, 10 + size, 10 + height);
      });
      const PixelSet pixels = PaintedPixels(image);
      for (const auto& [x, y] : pixels) {
        // A box starting at 10 with width size covers 10 to 10 + size - 1, so the mirror of column
        // x is 20 + size - 1 - x, and rows mirror the same way.
        EXPECT_TRUE(pixels.count({2 * 10 + size - 1 - x, y})) << size << "x" << height << " at " << x << "," << y;
        EXPECT_TRUE(pixels.count({x, 2 * 10 + height - 1 - y})) << size << "x" << height << " at " << x << "," << y;
      }
      // Every row of the box is one unbroken run, and the box is touched on all four sides.
      for (int y = 10; y < 10 + height; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 10; x < 10 + size; ++x) {
          if (!pixels.count({x, y})) continue;
          if (first < 0) first = x;
          last = x;
          ++count;
        }
        EXPECT_GT(count, 0) << size << "x" << height << " row " << y;
        EXPECT_EQ(count, last - first + 1) << size << "x" << height << " row " << y;
      }
      // The leftmost and rightmost columns of the box are reached at its middle row, so the figure
      // touches both sides.
      EXPECT_TRUE(pixels.count({10, 10 + (height - 1) / 2}));
      EXPECT_TRUE(pixels.count({10 + size - 1, 10 + (height - 1) / 2}));
    }
  }
}

TEST(OverlayCanvas, EmptyBoxesDrawNothing) {
  const QImage image = Paint(QSize(60, 60), [](QPainter& p) {
    frame::OverlayCanvas canvas(p);
    canvas.SetPenColor(Qt::black);
    canvas.SetBrushSolid(Qt::black);
    // Boxes of zero width or height draw nothing, as do a FillRect whose second corner lies left
    // of its first and an arc in an empty box.
    canvas.Ellipse(10, 10, 10, 30);
    canvas.Ellipse(10, 10, 30, 10);
    canvas.FillRect(10, 10, 10, 30);
    canvas.FillRect(30, 10, 20, 30);
    canvas.Arc(10, 10, 10, 10, QPoint(0, 0), QPoint(1, 1));
  });
  EXPECT_TRUE(PaintedPixels(image).empty());
}

TEST(OverlayCanvas, ABoxGivenFromTheOtherCornerIsTheSameBox) {
  const auto ellipse = [](int x1, int y1, int x2, int y2) {
    return PaintedPixels(Paint(QSize(60, 60), [&](QPainter& p) {
      frame::OverlayCanvas canvas(p);
      canvas.SetPenColor(Qt::black);
      canvas.Ellipse(x1, y1, x2, y2);
    }));
  };
  // Giving the corners in reverse order must paint the same pixels.
  EXPECT_EQ(ellipse(40, 45, 10, 12), ellipse(10, 12, 40, 45));
}

}  // namespace
