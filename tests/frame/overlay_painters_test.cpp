/*
 * Tests the free painting function for each overlay kind: line, circle, arc, polyline, solid, open
 * and filled arrow, plain, moved and rotated text, bitmap and ellipse. Each takes a painter, a
 * ViewMapping, a colour and drawing coordinates, maps them to pixels and paints onto a 240 x 240
 * image. Where the result is exact, the tests compare pixel sets built with Steps and Union; for
 * curves and glyphs they check bounds and sample pixels instead. The last test uses a mapping
 * whose drawingToScreen never has a value and expects every function to paint nothing.
 */
#include "frame/overlay_painters.h"

#include "frame/overlay_angles.h"
#include "frame/view_mapping.h"
#include "overlay_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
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

const QSize kImage(240, 240);
// One pixel per drawing unit, the drawing point (0, 300) at the top-left: (x, y) shows at (x, 300 - y).
const frame::ViewMapping kView = frame::ViewMapping::Uniform(1.0, 0.0, 300.0);

// Every test paints onto a fresh image of kImage's size.
QImage Painted(const std::function<void(QPainter&)>& paint) { return Paint(kImage, paint); }

// True if the pixel or any of its eight neighbours is painted, which lets curve and glyph checks
// allow one pixel of rasterising slack.
bool PaintedNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (IsPainted(image, x + dx, y + dy)) return true;
    }
  }
  return false;
}

TEST(OverlayLine, LeavesOutItsEndPixel) {
  const QImage image = Painted([](QPainter& p) { frame::PaintOverlayLine(p, kView, Qt::black, 10, 290, 50, 250); });
  // Under kView, (10, 290) to (50, 250) is pixel (10, 10) to (50, 50): 40 diagonal steps with the
  // end pixel left out; drawn the other way, the run starts at (50, 50).
  EXPECT_EQ(PaintedPixels(image), Steps(10, 10, 1, 1, 40));
  const QImage back = Painted([](QPainter& p) { frame::PaintOverlayLine(p, kView, Qt::black, 50, 250, 10, 290); });
  EXPECT_EQ(PaintedPixels(back), Steps(50, 50, -1, -1, 40));
}

TEST(OverlayLine, BetweenEqualPointsPaintsNothing) {
  const QImage image = Painted([](QPainter& p) { frame::PaintOverlayLine(p, kView, Qt::black, 10, 290, 10, 290); });
  EXPECT_TRUE(PaintedPixels(image).empty());
}

TEST(OverlayCircle, FillsTheBoxOfItsRadiusWithoutFilling) {
  const QImage image = Painted([](QPainter& p) {
    p.setBrush(Qt::blue);  // the circle is never filled, whatever the brush
    frame::PaintOverlayCircle(p, kView, Qt::black, 100, 200, 20);
  });
  // A radius of 20 around pixel (100, 100) gives bounds 80 to 119: a box 2r pixels wide whose
  // right and bottom edges stop one short of centre plus radius.
  EXPECT_EQ(PaintedBounds(image), QRect(QPoint(80, 80), QPoint(119, 119))) << Picture(image, QRect(76, 76, 48, 48));
  // Neither the centre nor a point halfway to the edge is painted, so the outline is not filled.
  EXPECT_FALSE(IsPainted(image, 100, 100));
  EXPECT_FALSE(IsPainted(image, 90, 100));
}

TEST(OverlayArc, RunsCounterClockwiseFromTheStartAngle) {
  // Centre (100, 100) on the screen, radius 20.
  const QImage quarter = Painted([](QPainter& p) { frame::PaintOverlayArc(p, kView, Qt::black, 100, 200, 20, 0, 90); });
  const std::string picture = Picture(quarter, QRect(76, 76, 48, 48));
  EXPECT_TRUE(PaintedNear(quarter, 119, 100)) << picture;  // at 0 degrees, east
  EXPECT_TRUE(PaintedNear(quarter, 114, 86)) << picture;   // at 45 degrees
  EXPECT_TRUE(PaintedNear(quarter, 100, 80)) << picture;   // at 90 degrees, north
  for (const auto& [x, y] : PaintedPixels(quarter)) {
    // The bounds 99 and 101 allow one pixel of slack at the axes.
    EXPECT_TRUE(x >= 99 && y <= 101) << x << "," << y << " lies outside the upper right quarter\n" << picture;
  }
  // From 90 back round to 0: three quarters, open in the upper right.
  const QImage rest = Painted([](QPainter& p) { frame::PaintOverlayArc(p, kView, Qt::black, 100, 200, 20, 90, 0); });
  EXPECT_FALSE(PaintedNear(rest, 114, 86)) << Picture(rest, QRect(76, 76, 48, 48));
  EXPECT_TRUE(PaintedNear(rest, 86, 114));
  EXPECT_TRUE(PaintedNear(rest, 80, 100));
}

TEST(OverlayArc, EqualAnglesDrawTheWholeCircle) {
  const PixelSet circle =
      PaintedPixels(Painted([](QPainter& p) { frame::PaintOverlayCircle(p, kView, Qt::black, 100, 200, 20); }));
  // Any equal start and end angle must give the same pixels as PaintOverlayCircle.
  for (const double angle : {0.0, 37.0, 270.0}) {
    const QImage arc =
        Painted([&](QPainter& p) { frame::PaintOverlayArc(p, kView, Qt::black, 100, 200, 20, angle, angle); });
    EXPECT_EQ(PaintedPixels(arc), circle) << angle;
  }
}

TEST(OverlayArc, IsNotDrawnWhenItsBoxLiesTooFarOut) {
  // The sums of the box corners' columns and rows must stay within 32768: here the centre column is
  // 16385, so the arc is left out although its left side would show.
  const QImage far = Painted([](QPainter& p) { frame::PaintOverlayArc(p, kView, Qt::black, 16385, 200, 16300, 0, 0); });
  EXPECT_TRUE(PaintedPixels(far).empty());
  // Here the columns are 50 and 32550, summing to 32600, and the rows -16200 and 16300; the arc's
  // west end shows at pixel (50, 50).
  const QImage near =
      Painted([](QPainter& p) { frame::PaintOverlayArc(p, kView, Qt::black, 16300, 250, 16250, 0, 0); });
  EXPECT_TRUE(PaintedNear(near, 50, 50)) << Picture(near, QRect(40, 30, 30, 40));
}

TEST(OverlayPolyline, RunsThroughItsPointsInOrder) {
  const std::vector<double> xs{10, 50, 50};
  const std::vector<double> ys{290, 290, 250};
  // The points map to pixels (10, 10), (50, 10) and (50, 50): 40 steps east, then 40 south from
  // the shared corner, with the final end left out.
  const QImage image = Painted([&](QPainter& p) { frame::PaintOverlayPolyline(p, kView, xs, ys, Qt::black); });
  EXPECT_EQ(PaintedPixels(image), Union({Steps(10, 10, 1, 0, 40), Steps(50, 10, 0, 1, 40)}));
}

TEST(OverlayPolyline, OfOnePointPaintsNothing) {
  const std::vector<double> one{10};
  // A single point makes no segment.
  const QImage image = Painted([&](QPainter& p) { frame::PaintOverlayPolyline(p, kView, one, one, Qt::black); });
  EXPECT_TRUE(PaintedPixels(image).empty());
}

TEST(OverlaySolid, IsAClosedOutlineThatNeverFills) {
  const QImage image = Painted([](QPainter& p) {
    p.setBrush(Qt::blue);
    // Four corners outline a square as four 40-pixel runs that meet corner to corner, and the blue
    // brush is ignored.
    frame::PaintOverlaySolid(p, kView, Qt::black, 10, 290, 50, 290, 50, 250, 10, 250);
  });
  EXPECT_EQ(PaintedPixels(image),
            Union({Steps(10, 10, 1, 0, 40), Steps(50, 10, 0, 1, 40), Steps(50, 50, -1, 0, 40), Steps(10, 50, 0, -1, 40)}));
}

// Expected pixels for one arrow: two head corners that both kinds paint, and a pixel inside the
// head that only the filled kind paints.
struct ArrowCase {
  const char* name;
  double tailX, tailY, tipX, tipY;
  std::pair<int, int> head1, head2;  // the head's corners, in pixels
  std::pair<int, int> insideHead;
};

TEST(OverlayArrow, PutsItsHeadBehindTheTip) {
  // Head 10 pixels wide and 20 long.
  const ArrowCase cases[] = {
      // Tip straight above the tail: the head points lie below the tip.
      {"North", 10, 200, 10, 250, {5, 70}, {15, 70}, {8, 68}},
      {"East", 10, 200, 60, 200, {40, 95}, {40, 105}, {42, 98}},
      {"South", 100, 250, 100, 200, {95, 80}, {105, 80}, {102, 82}},
  };
  // For North, tip (10, 250) is pixel (10, 50); a head 20 long ends at row 70 and is 10 wide, so
  // its corners are (5, 70) and (15, 70).
  for (const ArrowCase& c : cases) {
    // After the colour come the head width, tail x and y, tip x and y, and the head length.
    const QImage open = Painted(
        [&](QPainter& p) { frame::PaintOverlayArrow(p, kView, Qt::black, 10, c.tailX, c.tailY, c.tipX, c.tipY, 20); });
    const QImage filled = Painted([&](QPainter& p) {
      frame::PaintOverlayFilledArrow(p, kView, Qt::black, 10, c.tailX, c.tailY, c.tipX, c.tipY, 20);
    });
    const std::string picture = Picture(filled, PaintedBounds(filled).adjusted(-2, -2, 2, 2));
    for (const QImage* image : {&open, &filled}) {
      EXPECT_TRUE(IsPainted(*image, c.head1.first, c.head1.second)) << c.name << "\n" << picture;
      EXPECT_TRUE(IsPainted(*image, c.head2.first, c.head2.second)) << c.name << "\n" << picture;
    }
    EXPECT_FALSE(IsPainted(open, c.insideHead.first, c.insideHead.second)) << c.name;
    EXPECT_TRUE(IsPainted(filled, c.insideHead.first, c.insideHead.second)) << c.name << "\n" << picture;
  }
}

TEST(OverlayArrow, WithoutAHeadIsTheShaftOnly) {
  const QImage image =
      Painted([](QPainter& p) { frame::PaintOverlayArrow(p, kView, Qt::black, 0, 10, 200, 10, 250, 0); });
  // With a head size of 0, only the shaft is drawn, from pixel (10, 100) up 50 rows toward (10,
  // 50), without the tip pixel.
  EXPECT_EQ(PaintedPixels(image), Steps(10, 100, 0, -1, 50));
}

TEST(OverlayText, HasItsTopLeftCornerAtThePoint) {
  const QImage image =
      Painted([](QPainter& p) { frame::PaintOverlayText(p, kView, "HHH", Qt::black, 50, 200); });
  const QRect bounds = PaintedBounds(image);
  ASSERT_FALSE(bounds.isNull());
  // The default font's ascent bounds how far below the point the glyphs may reach.
  const int ascent = QFontMetrics(QFont()).ascent();
  EXPECT_GE(bounds.left(), 50);
  EXPECT_LE(bounds.left(), 53);
  EXPECT_GE(bounds.top(), 100);
  // Under kView, (50, 200) is pixel (50, 100); the text lies below it and to the right, within a
  // few pixels of side bearing.
  EXPECT_LE(bounds.bottom(), 100 + ascent);
}

TEST(OverlayText, SecondKindIsMovedByItsPixelOffset) {
  const PixelSet plain =
      PaintedPixels(Painted([](QPainter& p) { frame::PaintOverlayText(p, kView, "Ab", Qt::black, 50, 200); }));
  // The two extra arguments are a pixel offset, 7 right and 5 down, added after mapping.
  const PixelSet moved = PaintedPixels(
      Painted([](QPainter& p) { frame::PaintOverlayText2(p, kView, "Ab", Qt::black, 50, 200, 7, 5); }));
  PixelSet shifted;
  for (const auto& [x, y] : plain) shifted.emplace(x + 7, y + 5);
  EXPECT_FALSE(plain.empty());
  EXPECT_EQ(moved, shifted);
}

TEST(FontHeightForPoints, ScalesPointsToPixelsRoundingHalvesAway) {
  const struct {
    int points, dpi, expected;
  } cases[] = {{10, 96, -13}, {0, 96, 0}, {12, 96, -16}, {9, 96, -12}, {10, 72, -10}, {1, 108, -2}, {-10, 96, 13}};
  // The cases fit points times dpi over 72, rounded half away from zero and negated: 10 at 96
  // gives 13.33 and so -13, 1 at 108 gives 1.5 and so -2, and negative points give a positive
  // height.
  for (const auto& c : cases) EXPECT_EQ(frame::FontHeightForPoints(c.points, c.dpi), c.expected) << c.points;
}

TEST(OverlayRotatedText, RunsAlongItsDirectionAngle) {
  // At 96 dpi 10 points are 13 pixels; the baseline is moved half of that across itself.
  const struct {
    const char* name;
    double direction;
    std::function<void(const QRect&)> check;
  } cases[] = {
      {"East", frame::kHalfPi,
       [](const QRect& b) {
         // Written at (100, 106): to the right, above its baseline.
         EXPECT_GT(b.width(), b.height());
         EXPECT_GE(b.left(), 100);
         EXPECT_LE(b.left(), 103);
         EXPECT_LE(b.bottom(), 106);
         EXPECT_LE(b.top(), 100);
       }},
      {"North", 0.0,
       [](const QRect& b) {
         // Written upwards from (106, 100): 900 tenths of a degree.
         EXPECT_GT(b.height(), b.width());
         EXPECT_LE(b.bottom(), 100);
         EXPECT_GE(b.bottom(), 97);
         EXPECT_LE(b.right(), 106);
         EXPECT_GE(b.right(), 100);
       }},
      {"South", frame::kPi,
       [](const QRect& b) {
         EXPECT_GT(b.height(), b.width());
         EXPECT_GE(b.top(), 100);
         EXPECT_LE(b.top(), 103);
         EXPECT_GE(b.left(), 94);
       }},
  };
  for (const auto& c : cases) {
    // The direction follows DirectionAngle, clockwise from north: pi/2 writes east, 0 north and pi
    // south; size 10 at pixel (100, 100).
    const QImage image = Painted(
        [&](QPainter& p) { frame::PaintOverlayRotatedText(p, kView, "HHHHHH", Qt::black, 100, 200, 10, c.direction); });
    SCOPED_TRACE(c.name);
    c.check(PaintedBounds(image));
  }
}

TEST(OverlayRotatedText, SizeZeroKeepsTheDefaultHeight) {
  const QImage image =
      Painted([](QPainter& p) { frame::PaintOverlayRotatedText(p, kView, "HHH", Qt::black, 100, 200, 0, frame::kHalfPi); });
  // A size of 0 must not collapse the glyphs; 4 pixels is only a lower bound on the default
  // height.
  EXPECT_GT(PaintedBounds(image).height(), 4);
}

class OverlayBitmap : public testing::Test {
 protected:
  // A 4 x 3 bitmap in which every pixel has its own colour, so position, stretching and mirroring
  // can be checked pixel by pixel.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    source_ = QImage(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) source_.setPixel(x, y, qRgb(40 * x + 10, 60 * y + 20, 200));
    }
    file_ = dir_.filePath("marker.bmp");
    ASSERT_TRUE(source_.save(file_, "BMP"));
  }

  QTemporaryDir dir_;
  QImage source_;
  QString file_;
};

TEST_F(OverlayBitmap, ShowsAtItsOwnSizeWhenPointOneIsZero) {
  // Point 0 (20, 270) is pixel (20, 30), and a point 1 of (0, 0) keeps the bitmap at its own 4 x 3
  // size.
  const QImage image = Painted([&](QPainter& p) { frame::PaintOverlayBitmap(p, kView, file_, 20, 270, 0, 0); });
  EXPECT_EQ(PaintedBounds(image), QRect(20, 30, 4, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(20 + x, 30 + y), source_.pixel(x, y)) << x << "," << y;
  }
}

TEST_F(OverlayBitmap, StretchesBetweenItsCornersAndMirrorsWhenTheyAreSwapped) {
  // Twice its size from (20, 30) to (28, 36).
  const QImage stretched = Painted([&](QPainter& p) { frame::PaintOverlayBitmap(p, kView, file_, 20, 270, 28, 264); });
  EXPECT_EQ(PaintedBounds(stretched), QRect(20, 30, 8, 6));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(stretched.pixel(20 + x, 30 + y), source_.pixel(x / 2, y / 2)) << x << "," << y;
  }
  // Point 1 left of point 0: mirrored left to right into (16, 30)-(20, 33).
  const QImage mirrored = Painted([&](QPainter& p) { frame::PaintOverlayBitmap(p, kView, file_, 20, 270, 16, 267); });
  EXPECT_EQ(PaintedBounds(mirrored), QRect(16, 30, 4, 3));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mirrored.pixel(16 + x, 30 + y), source_.pixel(3 - x, y)) << x << "," << y;
  }
}

TEST_F(OverlayBitmap, AFileThatIsNotABitmapPaintsNothing) {
  QFile junk(dir_.filePath("junk.bmp"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("BM this is not a bitmap");
  junk.close();
  // A file that starts like a bitmap but holds no valid one, a missing file and an empty name must
  // each leave the image blank.
  for (const QString& file : {junk.fileName(), dir_.filePath("missing.bmp"), QString()}) {
    const QImage image = Painted([&](QPainter& p) { frame::PaintOverlayBitmap(p, kView, file, 20, 270, 0, 0); });
    EXPECT_TRUE(PaintedPixels(image).empty()) << file.toStdString();
  }
}

TEST(OverlayEllipse, PassesThroughTheEndsOfItsAxesWhicheverWayTheyRun) {
  const struct {
    const char* name;
    double x0, y0, x1, y1, x2, y2;
  } cases[] = {
      {"Horizontal", 60, 200, 140, 200, 100, 220},
      {"Vertical", 100, 160, 100, 240, 120, 200},
      {"RisingToTheRight", 70, 170, 130, 230, 110, 190},
      {"FallingToTheRight", 70, 230, 130, 170, 110, 210},
      {"FallingToTheLeft", 130, 230, 70, 170, 90, 190},
  };
  for (const auto& c : cases) {
    const QImage image = Painted(
        [&](QPainter& p) { frame::PaintOverlayEllipse(p, kView, Qt::black, c.x0, c.y0, c.x1, c.y1, c.x2, c.y2); });
    const std::string picture = Picture(image, QRect(50, 50, 100, 100));
    // (cx, cy) is the centre, and b, the half-length of the second axis, is the third point's
    // distance from it.
    const double cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
    const double b = std::hypot(c.x2 - cx, c.y2 - cy);
    // The second axis is at right angles to the first.
    const double ux = (c.x1 - cx) / std::hypot(c.x1 - cx, c.y1 - cy), uy = (c.y1 - cy) / std::hypot(c.x1 - cx, c.y1 - cy);
    // (sx, sy) is the end of the second axis, a quarter turn from the first: Horizontal has centre
    // (100, 200), b = 20 and u = (1, 0), which give (100, 220).
    const double sx = cx - uy * b, sy = cy + ux * b;
    for (const auto& [x, y] : std::array<std::pair<double, double>, 4>{
             {{c.x0, c.y0}, {c.x1, c.y1}, {sx, sy}, {2 * cx - sx, 2 * cy - sy}}}) {
      EXPECT_TRUE(PaintedNear(image, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(300 - y))))
          << c.name << " misses " << x << "," << y << "\n" << picture;
    }
    // The centre stays unpainted, so the ellipse is an outline only.
    EXPECT_FALSE(IsPainted(image, static_cast<int>(cx), static_cast<int>(300 - cy))) << c.name;
  }
}

TEST(OverlayPainters, PaintNothingWhileTheViewHasNoDrawing) {
  frame::ViewMapping none = kView;
  // A mapping with no drawing returns an empty optional for every point, as the frame's mapping
  // does after ReleaseView.
  none.drawingToScreen = [](double, double) { return std::optional<QPointF>(); };
  QTemporaryDir dir;
  QImage bitmap(4, 4, QImage::Format_RGB32);
  bitmap.fill(Qt::black);
  const QString file = dir.filePath("b.bmp");
  ASSERT_TRUE(bitmap.save(file, "BMP"));
  const std::vector<double> xs{10, 50, 90};
  const QImage image = Painted([&](QPainter& p) {
    frame::PaintOverlayLine(p, none, Qt::black, 10, 290, 50, 250);
    frame::PaintOverlayCircle(p, none, Qt::black, 100, 200, 20);
    frame::PaintOverlayArc(p, none, Qt::black, 100, 200, 20, 0, 0);
    frame::PaintOverlayPolyline(p, none, xs, xs, Qt::black);
    frame::PaintOverlaySolid(p, none, Qt::black, 10, 290, 50, 290, 50, 250, 10, 250);
    frame::PaintOverlayArrow(p, none, Qt::black, 10, 10, 200, 10, 250, 20);
    frame::PaintOverlayFilledArrow(p, none, Qt::black, 10, 10, 200, 10, 250, 20);
    frame::PaintOverlayText(p, none, "x", Qt::black, 50, 200);
    frame::PaintOverlayText2(p, none, "x", Qt::black, 50, 200, 1, 1);
    frame::PaintOverlayRotatedText(p, none, "x", Qt::black, 50, 200, 10, 0);
    frame::PaintOverlayBitmap(p, none, file, 20, 270, 0, 0);
    frame::PaintOverlayEllipse(p, none, Qt::black, 60, 200, 140, 200, 100, 220);
  });
  EXPECT_TRUE(PaintedPixels(image).empty());
}

}  // namespace
