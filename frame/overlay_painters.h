#pragma once
// Painters of the overlay shapes besides the point symbols. Each paints straight onto the view in
// pixels worked out from drawing coordinates at the view's present scale, and leaves the painter as it
// found it. None throws: an input that is not a number, or a bitmap that cannot be read, paints nothing.

#include <QColor>
#include <QString>

#include <span>

class QPainter;

namespace frame {

struct ViewMapping;

// A line from point 0 to point 1.
void PaintOverlayLine(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                      double x1, double y1);

// A circle outline about (cx, cy); the radius in drawing units.
void PaintOverlayCircle(QPainter& painter, const ViewMapping& view, const QColor& color, double cx, double cy,
                        double radius);

// A circular arc from the start to the end angle, in degrees counter-clockwise from +x; equal angles give
// the whole circle. An arc whose bounding square lies too far right or down is not drawn.
void PaintOverlayArc(QPainter& painter, const ViewMapping& view, const QColor& color, double cx, double cy,
                     double radius, double startDegrees, double endDegrees);

// An open polyline through the points in order; fewer than two points paint nothing.
void PaintOverlayPolyline(QPainter& painter, const ViewMapping& view, std::span<const double> xs,
                          std::span<const double> ys, const QColor& color);

// The closed outline 0-1-2-3, never filled.
void PaintOverlaySolid(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                       double x1, double y1, double x2, double y2, double x3, double y3);

// A shaft from the tail (x0, y0) to the tip (x1, y1) with a triangular head at the tip, its width and
// length in pixels. The filled arrow fills the head.
void PaintOverlayArrow(QPainter& painter, const ViewMapping& view, const QColor& color, int headWidth, double x0,
                       double y0, double x1, double y1, int headLength);
void PaintOverlayFilledArrow(QPainter& painter, const ViewMapping& view, const QColor& color, int headWidth,
                             double x0, double y0, double x1, double y1, int headLength);

// The text in the painter's font with its top-left corner at the point.
void PaintOverlayText(QPainter& painter, const ViewMapping& view, const QString& text, const QColor& color,
                      double x, double y);
// The same, moved by (dx, dy) pixels right and down.
void PaintOverlayText2(QPainter& painter, const ViewMapping& view, const QString& text, const QColor& color,
                       double x, double y, double dx, double dy);
// The text in "Tahoma" of `points` points, its baseline along the direction angle `direction` (radians
// from north, clockwise) and the middle of its height running through the point.
void PaintOverlayRotatedText(QPainter& painter, const ViewMapping& view, const QString& text,
                             const QColor& color, double x, double y, double points, double direction);

// The bitmap file stretched from point 0 (top-left) to point 1 (bottom-right), or at its own size when
// point 1 is exactly (0, 0). A point 1 above or left of point 0 mirrors it.
void PaintOverlayBitmap(QPainter& painter, const ViewMapping& view, const QString& file, double x0, double y0,
                        double x1, double y1);

// An ellipse outline of 36 segments: points 0 and 1 end its first axis, point 2 lies at the second
// semi-axis' distance from the centre.
void PaintOverlayEllipse(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                         double x1, double y1, double x2, double y2);

// The pixel size of a font of `points` points on a device of `dpi` dots per inch, rounded as the text
// painter rounds it; a negative value is a character height.
int FontHeightForPoints(int points, int dpi);

}  // namespace frame
