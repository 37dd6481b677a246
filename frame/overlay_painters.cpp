/*
 * Turns overlay shapes given in drawing coordinates into view pixels through DrawingPixel and the
 * view's length converters, then paints them. Each painter checks its inputs first and returns
 * before painting anything when a value is not finite or a point does not map to a pixel, so a
 * shape is never half drawn. Line shapes go through a short-lived OverlayCanvas, set up by Outline
 * with the pen in the colour and the brush clear. The text painters save the whole painter state
 * because they change the pen, font and transform, and the bitmap painter draws straight onto the
 * painter. The two arrows share PaintArrow and the two plain texts share PaintText.
 */
#include "frame/overlay_painters.h"

#include "frame/overlay_angles.h"
#include "frame/overlay_canvas.h"
#include "frame/view_mapping.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace frame {
namespace {

using Pixel = std::optional<QPointF>;

// An empty list counts as all finite.
bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// trunc toward zero into an int, or none when the value does not fit.
std::optional<int> WholeInt(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(t);
}

// Each coordinate is truncated toward zero and held within plus or minus kPixelLimit, with NaN
// giving 0.
QPoint ToPoint(QPointF p) { return {ToPixel(p.x()), ToPixel(p.y())}; }

// Pen in the colour, brush clear: the state every outline painter starts from.
void Outline(OverlayCanvas& canvas, const QColor& color) {
  canvas.SetPenColor(color);
  canvas.SetBrushClear();
}

void PaintArrow(QPainter& painter, const ViewMapping& view, const QColor& color, int headWidth, double x0,
                double y0, double x1, double y1, int headLength, bool filled) {
  // pixelsToDrawingLength is a callable, and when it is empty no arrow is drawn.
  if (!AllFinite({x0, y0, x1, y1}) || !view.pixelsToDrawingLength) return;
  // Both head sizes are converted to drawing units, so the head is built and turned in drawing
  // space before being mapped to pixels. hw is half the width.
  const double hw = view.pixelsToDrawingLength(headWidth) / 2;
  const double hl = view.pixelsToDrawingLength(headLength);
  if (!AllFinite({hw, hl})) return;
  // The angle the head corners are turned by: the shaft's direction through DirectionAngle and
  // AngleToAzimuth, plus a quarter turn.
  const double theta = AngleToAzimuth(DirectionAngle(x0, y0, x1, y1)) + kHalfPi;
  // Rotates a drawing point about the tip (x1, y1) by theta with the usual 2×2 rotation.
  const auto turned = [&](double bx, double by) {
    const double dx = bx - x1;
    const double dy = by - y1;
    return QPointF(x1 + dx * std::cos(theta) - dy * std::sin(theta), y1 + dx * std::sin(theta) + dy * std::cos(theta));
  };
  // Before turning, the two corners sit hw either side of the tip and hl from it along y, so after
  // turning they stay symmetric about the head's axis.
  const QPointF head1 = turned(x1 + hw, y1 + hl);
  const QPointF head2 = turned(x1 - hw, y1 + hl);
  const Pixel tail = DrawingPixel(view, x0, y0);
  const Pixel tip = DrawingPixel(view, x1, y1);
  const Pixel p1 = DrawingPixel(view, head1.x(), head1.y());
  const Pixel p2 = DrawingPixel(view, head2.x(), head2.y());
  // All four points must map before the canvas is made, otherwise nothing at all is painted.
  if (!tail || !tip || !p1 || !p2) return;

  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  // The shaft, then the outline of the head: the polyline T, H, 1, 2, H.
  canvas.Line(*tail, *tip);
  canvas.Line(*tip, *p1);
  canvas.Line(*p1, *p2);
  canvas.Line(*p2, *tip);
  // The head polygon is closed back to the tip and painted with a solid brush of the same colour
  // after the outline lines.
  if (filled) {
    canvas.SetBrushSolid(color);
    const std::array head{ToPoint(*tip), ToPoint(*p1), ToPoint(*p2), ToPoint(*tip)};
    canvas.Polygon(head);
  }
}

void PaintText(QPainter& painter, const QString& text, const QColor& color, double left, double top) {
  if (!AllFinite({left, top})) return;
  const SavedPainterState saved(painter);
  painter.setPen(color);
  // The point is the top-left corner of the text cell; QPainter places text by its baseline.
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.drawText(QPoint(ToPixel(left), ToPixel(top) + metrics.ascent()), text);
}

}  // namespace

int FontHeightForPoints(int points, int dpi) {
  // Rounded half away from zero, as the system's integer scaling rounds.
  const double scaled = static_cast<double>(points) * dpi / 72.0;
  return -static_cast<int>(std::llround(scaled));
}

void PaintOverlayLine(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                      double x1, double y1) {
  const Pixel a = DrawingPixel(view, x0, y0);
  const Pixel b = DrawingPixel(view, x1, y1);
  // If either end fails to map, nothing is drawn.
  if (!a || !b) return;
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  canvas.Line(*a, *b);
}

void PaintOverlayCircle(QPainter& painter, const ViewMapping& view, const QColor& color, double cx, double cy,
                        double radius) {
  const Pixel c = DrawingPixel(view, cx, cy);
  // An empty drawingLengthToPixels callable paints nothing.
  if (!c || !std::isfinite(radius) || !view.drawingLengthToPixels) return;
  const double r = view.drawingLengthToPixels(radius);
  if (!std::isfinite(r)) return;
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  // The box is the centre plus or minus r, truncated. For example, centre (10, 10) with r 3 gives
  // the box 7..13, and Ellipse leaves out column 13 and row 13.
  canvas.Ellipse(ToPixel(c->x() - r), ToPixel(c->y() - r), ToPixel(c->x() + r), ToPixel(c->y() + r));
}

void PaintOverlayArc(QPainter& painter, const ViewMapping& view, const QColor& color, double cx, double cy,
                     double radius, double startDegrees, double endDegrees) {
  if (!AllFinite({cx, cy, radius, startDegrees, endDegrees})) return;
  // Degrees to radians.
  const double a1 = startDegrees * kPi / 180;
  const double a2 = endDegrees * kPi / 180;
  // p and q are the opposite corners (cx−r, cy+r) and (cx+r, cy−r) of the circle's bounding
  // square. s and e are the points on the circle at the start and end angles, which Arc uses only
  // as rays from the centre.
  const Pixel p = DrawingPixel(view, cx - radius, cy + radius);
  const Pixel q = DrawingPixel(view, cx + radius, cy - radius);
  const Pixel s = DrawingPixel(view, cx + radius * std::cos(a1), cy + radius * std::sin(a1));
  const Pixel e = DrawingPixel(view, cx + radius * std::cos(a2), cy + radius * std::sin(a2));
  if (!p || !q || !s || !e) return;
  // Since p and q are opposite corners, p.x + q.x is twice the box centre's x. The arc is skipped
  // when twice the centre's x, twice its y, or their sum exceeds 32768.
  if (p->x() + q->x() > 32768 || p->y() + q->y() > 32768 || p->x() + q->x() + p->y() + q->y() > 32768) return;
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  canvas.Arc(ToPixel(p->x()), ToPixel(p->y()), ToPixel(q->x()), ToPixel(q->y()), ToPoint(*s), ToPoint(*e));
}

void PaintOverlayPolyline(QPainter& painter, const ViewMapping& view, std::span<const double> xs,
                          std::span<const double> ys, const QColor& color) {
  // With lengths that differ, only the shorter count of points is used.
  const std::size_t n = std::min(xs.size(), ys.size());
  std::vector<QPointF> pixels;
  pixels.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pixel p = DrawingPixel(view, xs[i], ys[i]);
    // One point that does not map cancels the whole polyline before anything is painted.
    if (!p) return;
    pixels.push_back(*p);
  }
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  // With fewer than two points the loop does not run.
  for (std::size_t i = 1; i < pixels.size(); ++i) canvas.Line(pixels[i - 1], pixels[i]);
}

void PaintOverlaySolid(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                       double x1, double y1, double x2, double y2, double x3, double y3) {
  const std::array corners{DrawingPixel(view, x0, y0), DrawingPixel(view, x1, y1), DrawingPixel(view, x2, y2),
                           DrawingPixel(view, x3, y3)};
  for (const Pixel& c : corners) {
    if (!c) return;
  }
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  // The index (i + 1) % 4 closes the outline from corner 3 back to corner 0. The brush stays
  // clear, so the shape is never filled.
  for (std::size_t i = 0; i < corners.size(); ++i) canvas.Line(*corners[i], *corners[(i + 1) % corners.size()]);
}

void PaintOverlayArrow(QPainter& painter, const ViewMapping& view, const QColor& color, int headWidth, double x0,
                       double y0, double x1, double y1, int headLength) {
  PaintArrow(painter, view, color, headWidth, x0, y0, x1, y1, headLength, false);
}

void PaintOverlayFilledArrow(QPainter& painter, const ViewMapping& view, const QColor& color, int headWidth,
                             double x0, double y0, double x1, double y1, int headLength) {
  PaintArrow(painter, view, color, headWidth, x0, y0, x1, y1, headLength, true);
}

void PaintOverlayText(QPainter& painter, const ViewMapping& view, const QString& text, const QColor& color,
                      double x, double y) {
  const Pixel p = DrawingPixel(view, x, y);
  if (!p) return;
  PaintText(painter, text, color, p->x(), p->y());
}

void PaintOverlayText2(QPainter& painter, const ViewMapping& view, const QString& text, const QColor& color,
                       double x, double y, double dx, double dy) {
  const Pixel p = DrawingPixel(view, x, y);
  if (!p || !AllFinite({dx, dy})) return;
  PaintText(painter, text, color, p->x() + dx, p->y() + dy);
}

void PaintOverlayRotatedText(QPainter& painter, const ViewMapping& view, const QString& text,
                             const QColor& color, double x, double y, double points, double direction) {
  const Pixel p = DrawingPixel(view, x, y);
  // The point size must be finite and fit an int.
  const std::optional<int> size = WholeInt(points);
  if (!p || !size || !std::isfinite(direction) || !painter.device()) return;
  // The direction goes through AngleToAzimuth, then to degrees, and is truncated to whole tenths.
  // For example, 0.5 rad gives 28.6479°, so e = 286.
  const std::optional<int> tenths = WholeInt(AngleToAzimuth(direction) * 180 / kPi * 10);
  if (!tenths) return;
  const int dpi = painter.device()->logicalDpiY();
  // The scaled size must fit an int before FontHeightForPoints rounds it.
  if (!WholeInt(static_cast<double>(*size) * dpi / 72.0)) return;
  const int height = FontHeightForPoints(*size, dpi);
  const int e = *tenths;
  const double a = e * kPi / 1800;
  // The point is moved by half the (negative) height across the baseline. For example, with e = 0
  // and height -13, trunc(-6.5) = -6, so the baseline lies 6 pixels below the point.
  const double left = std::trunc(p->x() - std::trunc(std::sin(a) * height * 0.5));
  const double base = std::trunc(p->y() - std::trunc(std::cos(a) * height * 0.5));

  const SavedPainterState saved(painter);
  QFont font(QStringLiteral("Tahoma"));
  // Height 0 keeps the face's default size.
  if (height != 0) font.setPixelSize(std::abs(height));
  painter.setFont(font);
  painter.setPen(color);
  // The point is the left end of the baseline; the escapement turns counter-clockwise on the screen.
  painter.translate(ToPixel(left), ToPixel(base));
  // A positive angle in QPainter::rotate turns clockwise on the screen, so the tenths are negated.
  // For example, e = 900 rotates by -90°.
  painter.rotate(-e / 10.0);
  painter.drawText(QPoint(0, 0), text);
}

void PaintOverlayBitmap(QPainter& painter, const ViewMapping& view, const QString& file, double x0, double y0,
                        double x1, double y1) {
  const Pixel topLeft = DrawingPixel(view, x0, y0);
  if (!topLeft) return;
  QImage image(file);
  // A file that cannot be read as an image gives a null QImage and paints nothing.
  if (image.isNull()) return;
  // The sums left + width and top + height are kept in 64 bits so they cannot overflow int.
  const std::int64_t left = ToPixel(topLeft->x());
  const std::int64_t top = ToPixel(topLeft->y());
  std::int64_t right = left + image.width();
  std::int64_t bottom = top + image.height();
  // Only an exact (0, 0) means "own size"; any other value, however small, is mapped as the second
  // corner.
  if (!(x1 == 0.0 && y1 == 0.0)) {
    const Pixel bottomRight = DrawingPixel(view, x1, y1);
    if (!bottomRight) return;
    right = ToPixel(bottomRight->x());
    bottom = ToPixel(bottomRight->y());
  }
  // A zero width or height paints nothing.
  if (right == left || bottom == top) return;
  // A corner above or left of the other mirrors the picture, as a stretch with a negative size does.
  if (right < left || bottom < top) image = image.mirrored(right < left, bottom < top);
  // The target starts at the smaller corner and uses absolute sizes. For example, left 50 and
  // right 20 give x 20 and width 30, with the image flipped horizontally.
  const QRect target(QPoint(static_cast<int>(std::min(left, right)), static_cast<int>(std::min(top, bottom))),
                     QSize(static_cast<int>(std::abs(right - left)), static_cast<int>(std::abs(bottom - top))));
  painter.drawImage(target, image);
}

void PaintOverlayEllipse(QPainter& painter, const ViewMapping& view, const QColor& color, double x0, double y0,
                         double x1, double y1, double x2, double y2) {
  if (!AllFinite({x0, y0, x1, y1, x2, y2})) return;
  // The centre is midway between points 0 and 1, so a is half their distance and b is point 2's
  // distance from the centre.
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  const double a = std::hypot(cx - x1, cy - y1);
  const double b = std::hypot(cx - x2, cy - y2);
  // The first axis at its true inclination, whichever way it runs.
  const double phi = std::atan2(y1 - cy, x1 - cx);
  // The ring holds 37 points at 10° steps, and the last one (360°) repeats the first, closing the
  // outline.
  std::array<QPointF, 37> ring;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const double t = static_cast<double>(i) * 10 * kPi / 180;
    // Each point is (a cos t, b sin t) rotated by phi about the centre, in drawing units.
    const Pixel p = DrawingPixel(view, cx + a * std::cos(t) * std::cos(phi) - b * std::sin(t) * std::sin(phi),
                                 cy + a * std::cos(t) * std::sin(phi) + b * std::sin(t) * std::cos(phi));
    // One point that does not map cancels the whole ellipse.
    if (!p) return;
    ring[i] = *p;
  }
  OverlayCanvas canvas(painter);
  Outline(canvas, color);
  for (std::size_t i = 1; i < ring.size(); ++i) canvas.Line(ring[i - 1], ring[i]);
}

}  // namespace frame
