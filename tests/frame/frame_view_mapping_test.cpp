/*
 * Checks that the ViewMapping that FrameViewMapping builds from a TframePaintBox gives the same
 * answers as the frame's own conversion methods, and that markers painted through the frame's
 * PaintPass hook land on the pixel the frame gives the drawing point. Each test builds a frame
 * over a RecordingMessagePort with a null second argument and the app folder. Scale and centre are
 * changed on sgPaintBox() after the mapping is made, so the mapping has to follow the frame's
 * current state.
 */
#include "frame/frame_view_mapping.h"

#include "frame/frame_paint_box.h"
#include "frame/overlay_items.h"
#include "overlay_test_support.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>

namespace {

using overlay_test::IsPainted;
using overlay_test::PaintedPixels;

TEST(FrameViewMapping, FollowsTheFramesConversionsAtEveryScale) {
  ui::RecordingMessagePort messages;
  frame::TframePaintBox frame(messages, nullptr, QStringLiteral(APP_DIR));
  ASSERT_NE(frame.GetCadImage(), nullptr);
  const frame::ViewMapping view = frame::FrameViewMapping(frame);
  // Three scales, one of them very small, so a mapping that kept the scale it had when built would
  // fail from the second pass on.
  for (const double scale : {1.0, 2.5, 0.01}) {
    frame.sgPaintBox()->SetScale(scale);
    double px = -1, py = -1;
    frame.DrawingToScreen(12.5, -20, px, py);
    // drawingToScreen returns an optional; while the frame has a view it must hold exactly the
    // point the frame computes.
    EXPECT_EQ(view.drawingToScreen(12.5, -20), std::optional<QPointF>(QPointF(px, py))) << scale;
    double x = 0, y = 0;
    frame.ScreenToDrawing(30, 40, x, y);
    EXPECT_EQ(view.screenToDrawing(30, 40), QPointF(x, y));
    EXPECT_EQ(view.drawingLengthToPixels(100), frame.DrawingLengthToPixels(100));
    EXPECT_EQ(view.pixelsToDrawingLength(35), frame.PixelsToDrawingLength(35));
  }
  // After ReleaseView the mapping gives no position instead of stale numbers.
  frame.ReleaseView();
  EXPECT_EQ(view.drawingToScreen(12.5, -20), std::nullopt);
}

TEST(FrameViewMapping, FarPointsKeepTheirDirection) {
  ui::RecordingMessagePort messages;
  frame::TframePaintBox frame(messages, nullptr, QStringLiteral(APP_DIR));
  frame.sgPaintBox()->SetScale(1.0);
  frame.sgPaintBox()->CenterOn(0, 0);
  const frame::ViewMapping view = frame::FrameViewMapping(frame);
  const std::optional<QPointF> origin = view.drawingToScreen(0, 0);
  // At 4e12 and 2e12 both coordinates lie far outside any pixel range, so the -2 ratio only holds
  // if the two are not limited separately.
  const std::optional<QPointF> far = view.drawingToScreen(4e12, 2e12);
  ASSERT_TRUE(origin && far);
  // Two units east for every unit north, however far: rows grow downwards.
  EXPECT_DOUBLE_EQ((far->x() - origin->x()) / (far->y() - origin->y()), -2.0);
}

TEST(FrameViewMapping, MarkersPaintedThroughTheFramesHookFollowTheZoom) {
  ui::RecordingMessagePort messages;
  frame::TframePaintBox frame(messages, nullptr, QStringLiteral(APP_DIR));
  frame.resize(320, 240);
  // The repaint request refreshes the frame, so clearing the list shows in the next grab.
  frame::OverlayItems items([&] { frame.RefreshView(); });
  const frame::ViewMapping view = frame::FrameViewMapping(frame);
  // On every repaint of the frame, the hook paints the overlay list through the same mapping.
  frame.PaintPass = [&](QPainter& p) { items.PaintOverlays(p, view); };
  items.AddPointMarker(15, Qt::black, 100.5, 200.25, 12, "_SelPtNo", "_SelPtNo");
  for (const double scale : {0.5, 1.0}) {
    frame.sgPaintBox()->SetScale(scale);
    frame.sgPaintBox()->CenterOn(100, 200);
    double px = 0, py = 0;
    frame.DrawingToScreen(100.5, 200.25, px, py);
    // grab renders the paint box with its PaintPass hook; RGB32 makes each pixel comparable with
    // QColor::rgb().
    const QImage image = frame.sgPaintBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A filled square of 12 pixels, from 6 left of and above the point's pixel.
    const QRect square(static_cast<int>(px) - 6, static_cast<int>(py) - 6, 12, 12);
    // The scan reaches one pixel past each side of the square, so marker pixels that spill out
    // fail the test as surely as missing ones.
    for (int y = square.top() - 1; y <= square.bottom() + 1; ++y) {
      for (int x = square.left() - 1; x <= square.right() + 1; ++x) {
        EXPECT_EQ(image.pixel(x, y) == QColor(Qt::black).rgb(), square.contains(x, y)) << scale << ": " << x << "," << y;
      }
    }
  }
  items.ClearOverlays();
  const QImage cleared = frame.sgPaintBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  double px = 0, py = 0;
  frame.DrawingToScreen(100.5, 200.25, px, py);
  // Once the list is cleared, the pixel of the point itself is no longer black.
  EXPECT_NE(cleared.pixel(static_cast<int>(px), static_cast<int>(py)), QColor(Qt::black).rgb());
}

}  // namespace
