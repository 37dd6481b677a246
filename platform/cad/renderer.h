#pragma once
// The one renderer of drawings over QPainter, for the view, the print-out and images. It works in
// device units: the painter must carry no world transform, so that fonts come out at their true size.

#include "platform/cad/drawing.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace cad {

// Drawing coordinates to device pixels: x to the right, y downwards.
struct ViewTransform {
  double scaleX = 1.0;  // device pixels per drawing unit
  double scaleY = 1.0;
  double offsetX = 0.0;  // device position of the drawing origin
  double offsetY = 0.0;

  QPointF ToDevice(double x, double y) const { return {offsetX + x * scaleX, offsetY - y * scaleY}; }
  QPointF ToDrawing(QPointF device) const {
    return {(device.x() - offsetX) / scaleX, (offsetY - device.y()) / scaleY};
  }
};

// The transform that stretches `extents` over `target`, as printing a page into its rectangle does.
ViewTransform StretchTransform(const Extents& extents, const QRectF& target);

struct RenderOptions {
  // Pen width of lines in device pixels; 0 draws one device pixel whatever the device.
  double penWidth = 0.0;
};

// Draws every visible entity in drawing order. Only what falls inside the painter's clip (or its
// device) is drawn; coordinates far outside are clipped in floating point first, so that nothing
// wraps around in the paint engine's fixed-point arithmetic.
void RenderDrawing(QPainter& painter, const Drawing& drawing, const ViewTransform& transform,
                   const RenderOptions& options = {});

// Draws the drawing's extents stretched over `target` (device units). An empty drawing draws nothing.
void RenderDrawingInto(QPainter& painter, const Drawing& drawing, const QRectF& target,
                       const RenderOptions& options = {});

}  // namespace cad
