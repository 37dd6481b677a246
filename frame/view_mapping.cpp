/*
 * Builds a fixed-scale ViewMapping and validates mapped pixels. Uniform's lambdas capture the
 * scale and origin by value, so the mapping stays usable after the call. drawingToScreen rounds to
 * whole pixels, while screenToDrawing truncates its input.
 */
#include "frame/view_mapping.h"

#include <cmath>

namespace frame {

ViewMapping ViewMapping::Uniform(double pixelsPerUnit, double left, double top) {
  ViewMapping m;
  m.drawingToScreen = [=](double x, double y) -> std::optional<QPointF> {
    return QPointF(std::round((x - left) * pixelsPerUnit), std::round((top - y) * pixelsPerUnit));
  };
  m.screenToDrawing = [=](double px, double py) {
    return QPointF(left + std::trunc(px) / pixelsPerUnit, top - std::trunc(py) / pixelsPerUnit);
  };
  m.drawingLengthToPixels = [=](double length) {
    // Both ends are rounded from the origin, so a length maps to the pixel distance that two
    // points this far apart would have.
    const double p0 = std::round(-left * pixelsPerUnit);
    const double p1 = std::round((length - left) * pixelsPerUnit);
    return std::fabs(p1 - p0);
  };
  m.pixelsToDrawingLength = [=](double pixels) { return std::fabs(std::trunc(pixels) / pixelsPerUnit); };
  return m;
}

std::optional<QPointF> DrawingPixel(const ViewMapping& view, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || !view.drawingToScreen) return std::nullopt;
  std::optional<QPointF> p = view.drawingToScreen(x, y);
  if (p && (!std::isfinite(p->x()) || !std::isfinite(p->y()))) return std::nullopt;
  return p;
}

}  // namespace frame
