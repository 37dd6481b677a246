#include "frame/frame_view_mapping.h"

#include "frame/frame_paint_box.h"

#include <cmath>

namespace frame {

ViewMapping FrameViewMapping(const TframePaintBox& frame) {
  const TframePaintBox* f = &frame;
  ViewMapping m;
  // The frame's whole pixels, without the frame's clamping: a line to a point far outside the view
  // is cut by the painters in floating point, which keeps its direction.
  m.drawingToScreen = [f](double x, double y) -> std::optional<QPointF> {
    if (!f->GetCadImage() || !f->sgPaintBox()) return std::nullopt;
    const QPointF p = f->sgPaintBox()->DrawingToPixel(x, y);
    return QPointF(std::round(p.x()), std::round(p.y()));
  };
  m.screenToDrawing = [f](double px, double py) {
    double x = 0.0;
    double y = 0.0;
    f->ScreenToDrawing(px, py, x, y);
    return QPointF(x, y);
  };
  m.drawingLengthToPixels = [f](double length) { return f->DrawingLengthToPixels(length); };
  m.pixelsToDrawingLength = [f](double pixels) { return f->PixelsToDrawingLength(pixels); };
  return m;
}

}  // namespace frame
