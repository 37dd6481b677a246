/*
 * Exercises DrawingView, the widget that shows a Drawing: fitting it to the widget size,
 * converting between pixel and drawing coordinates, zooming with the wheel and with a dragged
 * rectangle, panning with the middle button, painting an overlay and emitting mouse signals. Each
 * test builds a fresh view and sizes it with resize. It hands the view a drawing from a small
 * factory and usually calls FitToSize before reading Scale, Center or converted points. Tests that
 * send input events first show the view and wait until it is exposed. Pixel y grows downward while
 * drawing y grows upward, as the conversion test shows.
 */
#include "platform/cad/drawing_view.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace cad {
namespace {

// A closed polyline of zero width outlining a 210 by 297 rectangle from the origin; its extent is
// what FitToSize fits.
std::unique_ptr<Drawing> Page() {
  auto d = std::make_unique<Drawing>();
  Entity border;
  border.shape = PolylineShape{{{0, 0, 0}, {210, 0, 0}, {210, 297, 0}, {0, 297, 0}}, true, 0.0};
  d->AddEntity(border);
  return d;
}

// A single point, so the drawing's extent has zero width and zero height, yet fitting must still
// give a usable scale.
std::unique_ptr<Drawing> OnePoint() {
  auto d = std::make_unique<Drawing>();
  Entity p;
  p.shape = PointShape{{1000.5, 2000.25, 0}};
  d->AddEntity(p);
  return d;
}

// A scale the view can divide by: finite and strictly positive, which rules out 0, negatives, NaN
// and infinity.
bool Usable(double scale) { return std::isfinite(scale) && scale > 0.0; }

TEST(DrawingViewTest, FittedPageFillsTheShareOfTheView) {
  DrawingView view;
  view.resize(400, 300);
  view.SetDrawing(Page());
  view.FitToSize();
  // The 400 by 300 view is relatively wider than the 210 by 297 page (400/210 ≈ 1.90 against
  // 300/297 ≈ 1.01), so height limits the fit. The scale is therefore the view height times
  // kFitShare over the page height, and the centre is the middle of the page.
  EXPECT_DOUBLE_EQ(view.Scale(), 300 * DrawingView::kFitShare / 297.0);
  EXPECT_EQ(view.Center(), QPointF(105, 148.5));
  // Enlarged by 1.17 it still shows the whole page.
  view.SetScale(view.Scale() * 1.17);
  // Top-left is drawing (0, 297) because drawing y points up. With the page centred, the checks
  // hold while kFitShare × 1.17 ≤ 1, since the page height then takes 300 × kFitShare × 1.17
  // pixels.
  const QPointF topLeft = view.DrawingToPixel(0, 297), bottomRight = view.DrawingToPixel(210, 0);
  EXPECT_GE(topLeft.y(), 0.0);
  EXPECT_LE(bottomRight.y(), 300.0);
  EXPECT_GE(topLeft.x(), 0.0);
  EXPECT_LE(bottomRight.x(), 400.0);
}

// One fitting scenario: a name used in the test name, a factory so each run gets its own drawing,
// and the widget size.
struct FitCase {
  const char* name;
  std::function<std::unique_ptr<Drawing>()> drawing;
  QSize size;
};

class DrawingViewFitTest : public ::testing::TestWithParam<FitCase> {};

// After fitting a degenerate drawing the scale must be usable and a converted pixel must be
// finite. Then each invalid SetScale value (zero, NaN, negative, infinite) must leave a usable
// scale in place.
TEST_P(DrawingViewFitTest, NeverGivesAZeroInfiniteOrNaNScale) {
  DrawingView view;
  view.resize(GetParam().size);
  view.SetDrawing(GetParam().drawing());
  view.FitToSize();
  EXPECT_TRUE(Usable(view.Scale())) << view.Scale();
  const QPointF p = view.PixelToDrawing(QPointF(3, 4));
  EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
  view.SetScale(0.0);
  view.SetScale(std::nan(""));
  view.SetScale(-1.0);
  view.SetScale(INFINITY);
  EXPECT_TRUE(Usable(view.Scale()));
}

// The cases are an empty drawing, a zero-extent point, a zero-size widget, a line with zero
// height, and a line whose extent overflows to infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingViewFitTest,
    ::testing::Values(FitCase{"empty", [] { return std::make_unique<Drawing>(); }, QSize(200, 100)},
                      FitCase{"one point", OnePoint, QSize(200, 100)},
                      FitCase{"zero size", Page, QSize(0, 0)},
                      FitCase{"flat line", [] {
                                auto d = std::make_unique<Drawing>();
                                Entity e;
                                // Both ends share y = 5, so the extent is 100 wide and 0 high.
                                e.shape = LineShape{{0, 5, 0}, {100, 5, 0}};
                                d->AddEntity(e);
                                return d;
                              }, QSize(200, 100)},
                      FitCase{"huge", [] {
                                auto d = std::make_unique<Drawing>();
                                Entity e;
                                // Each coordinate is finite, but max minus min, 2e308, exceeds the
                                // largest double.
                                e.shape = LineShape{{-1e308, -1e308, 0}, {1e308, 1e308, 0}};
                                d->AddEntity(e);
                                return d;
                              }, QSize(200, 100)}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores, so spaces become
      // underscores and "one point" turns into "one_point".
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(DrawingViewTest, OnePointIsCentred) {
  DrawingView view;
  view.resize(200, 100);
  view.SetDrawing(OnePoint());
  view.FitToSize();
  // With a zero-extent drawing, fitting puts the single point in the middle of the 200 by 100
  // view, pixel (100, 50).
  EXPECT_EQ(view.DrawingToPixel(1000.5, 2000.25), QPointF(100, 50));
}

TEST(DrawingViewTest, PixelsAndDrawingPointsConvertBothWays) {
  DrawingView view;
  view.resize(200, 160);
  view.SetScale(2.0);
  view.CenterOn(12.5, -20.0);
  // The middle pixel shows the centre. Pixel (102, 76) is 2 right of and 4 above (100, 80), which
  // at scale 2 is 1 and 2 drawing units, giving (13.5, −18) because y is flipped.
  EXPECT_EQ(view.PixelToDrawing(QPointF(100, 80)), QPointF(12.5, -20.0));
  EXPECT_EQ(view.PixelToDrawing(QPointF(102, 76)), QPointF(13.5, -18.0));
  EXPECT_EQ(view.DrawingToPixel(13.5, -18.0), QPointF(102, 76));
  // The ViewTransform taken from the view maps drawing points the same way as DrawingToPixel.
  const ViewTransform t = view.Transform();
  EXPECT_EQ(t.ToDevice(13.5, -18.0), QPointF(102, 76));
}

TEST(DrawingViewTest, WheelZoomsAboutTheCursor) {
  DrawingView view;
  view.resize(400, 300);
  view.SetDrawing(Page());
  view.FitToSize();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QPointF cursor(300, 70);
  const QPointF under = view.PixelToDrawing(cursor);
  const double before = view.Scale();
  // An angle delta of 240 is two wheel steps of 120. The expected 1.44 is 1.2 applied once per
  // step, and the drawing point under the cursor must stay under it.
  QWheelEvent wheel(cursor, view.mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_NEAR(view.Scale(), before * 1.44, 1e-9);
  const QPointF still = view.PixelToDrawing(cursor);
  EXPECT_NEAR(still.x(), under.x(), 1e-9);
  EXPECT_NEAR(still.y(), under.y(), 1e-9);

  // With a modifier the wheel does not zoom.
  QWheelEvent ctrl(cursor, view.mapToGlobal(cursor), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
  // A step of 120 with Ctrl held must leave the scale where the earlier zoom put it.
  QApplication::sendEvent(&view, &ctrl);
  EXPECT_NEAR(view.Scale(), before * 1.44, 1e-9);
}

TEST(DrawingViewTest, MiddleButtonPansAndLeftDragZoomsToTheRectangle) {
  DrawingView view;
  view.resize(400, 300);
  view.SetDrawing(Page());
  view.FitToSize();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QPointF p = view.PixelToDrawing(QPointF(100, 100));
  // A middle-button drag by (+30, −20) must move the drawing point that was under (100, 100) to
  // the release point (130, 80).
  QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), view.mapToGlobal(QPointF(130, 80)), Qt::NoButton,
                   Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(130, 80));
  const QPointF moved = view.DrawingToPixel(p.x(), p.y());
  EXPECT_NEAR(moved.x(), 130, 1e-9);
  EXPECT_NEAR(moved.y(), 80, 1e-9);

  const QPointF corner = view.PixelToDrawing(QPointF(50, 50));
  const double before = view.Scale();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  // The dragged rectangle is 100 by 75 pixels, a quarter of the 400 by 300 view in both
  // directions. So the scale grows by 4 and the rectangle's top-left corner moves to pixel (0, 0).
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 125));
  EXPECT_NEAR(view.Scale(), before * 4.0, 1e-9);
  const QPointF shown = view.DrawingToPixel(corner.x(), corner.y());
  EXPECT_NEAR(shown.x(), 0, 1e-6);
  EXPECT_NEAR(shown.y(), 0, 1e-6);

  // A click without a drag does not zoom.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  EXPECT_NEAR(view.Scale(), before * 4.0, 1e-9);
}

TEST(DrawingViewTest, OverlayIsPaintedAfterTheDrawing) {
  DrawingView view;
  view.resize(200, 100);
  auto d = std::make_unique<Drawing>();
  Entity line;
  line.shape = LineShape{{-50, 0, 0}, {50, 0, 0}};
  d->AddEntity(line);
  view.SetDrawing(std::move(d));
  // Scale 1 centred on the origin puts drawing y = 0 on row 50 and the line's x range −50..50 on
  // columns 50..150.
  view.SetScale(1.0);
  view.CenterOn(0, 0);
  int calls = 0;
  view.SetOverlayPainter([&](QPainter& p) {
    ++calls;
    // The red square spans columns 90..99 and rows 45..54, covering pixel (95, 50) on the line.
    p.fillRect(QRect(90, 45, 10, 10), Qt::red);
  });
  // grab renders the widget, which must run the overlay painter at least once.
  const QImage shot = view.grab().toImage();
  EXPECT_GE(calls, 1);
  // The line runs along row 50; under the overlay's square it is covered, so the overlay came last.
  EXPECT_EQ(shot.pixel(95, 50), qRgb(255, 0, 0));
  // Column 120 of row 50 lies on the line outside the square, so it must be dark, which shows the
  // line was painted at all.
  EXPECT_LT(qGray(shot.pixel(120, 50)), 160);
}

TEST(DrawingViewTest, MouseSignalsCarryPixelAndButtons) {
  DrawingView view;
  view.resize(200, 100);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Each spy records its signal's arguments: the pixel position first and, for MousePressed, the
  // button second.
  QSignalSpy moved(&view, &DrawingView::MouseMoved);
  QSignalSpy pressed(&view, &DrawingView::MousePressed);
  QSignalSpy doubled(&view, &DrawingView::DoubleClicked);
  QTest::mouseMove(&view, QPoint(10, 20));
  QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(11, 21));
  QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(11, 21));
  // The events of a double click must yield exactly one DoubleClicked carrying the click's pixel.
  QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(12, 22));
  ASSERT_GE(moved.count(), 1);
  EXPECT_EQ(moved.last().at(0).toPoint(), QPoint(10, 20));
  ASSERT_GE(pressed.count(), 1);
  EXPECT_EQ(pressed.first().at(0).toPoint(), QPoint(11, 21));
  EXPECT_EQ(pressed.first().at(1).value<Qt::MouseButton>(), Qt::RightButton);
  ASSERT_EQ(doubled.count(), 1);
  EXPECT_EQ(doubled.first().at(0).toPoint(), QPoint(12, 22));
}

}  // namespace
}  // namespace cad
