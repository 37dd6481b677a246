#pragma once
// How overlay painters find their way from drawing coordinates to the pixels of the view they paint
// on. The frame fills this from its renderer; tests and simple views use Uniform.

#include <QPointF>

#include <functional>
#include <optional>

namespace frame {

struct ViewMapping {
  // The whole pixel at which the drawing point (x, y) shows, or none while the view holds no drawing.
  // Far-away points give far-away pixels; nothing here may wrap them into the view.
  std::function<std::optional<QPointF>(double x, double y)> drawingToScreen;
  // The drawing point under a pixel of the view.
  std::function<QPointF(double px, double py)> screenToDrawing;
  // A drawing length as a whole number of pixels, measured along x.
  std::function<double(double length)> drawingLengthToPixels;
  // A number of pixels (truncated to whole pixels) as a drawing length, measured along y.
  std::function<double(double pixels)> pixelsToDrawingLength;

  // A view that shows the drawing at `pixelsPerUnit` with the drawing point (left, top) at pixel (0, 0),
  // x growing to the right and y upwards.
  static ViewMapping Uniform(double pixelsPerUnit, double left, double top);
};

// The pixel of the drawing point (x, y), or none when the point is not finite, the view gives no pixel
// or the pixel is not finite.
std::optional<QPointF> DrawingPixel(const ViewMapping& view, double x, double y);

}  // namespace frame
