#include "frame/frame_view_mapping.h"

#include "frame/frame_paint_box.h"

namespace frame {

ViewMapping FrameViewMapping(const TframePaintBox& frame) {
  const TframePaintBox* f = &frame;
  ViewMapping m;
  m.drawingToScreen = [f](double x, double y) -> std::optional<QPointF> {
    if (!f->GetCadImage()) return std::nullopt;
    double px = 0.0;
    double py = 0.0;
    f->DrawingToScreen(x, y, px, py);
    return QPointF(px, py);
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
