#include "frame/overlay_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <utility>

namespace frame {
namespace {

// Pixels this far outside the painted area are never visible; lines are cut there.
constexpr int kClipMargin = 2;

}  // namespace

QRect PaintableArea(const QPainter& painter) {
  const QRect everywhere(-static_cast<int>(kPixelLimit), -static_cast<int>(kPixelLimit),
                         2 * static_cast<int>(kPixelLimit) + 1, 2 * static_cast<int>(kPixelLimit) + 1);
  const QPaintDevice* device = painter.device();
  if (!device) return everywhere;
  bool invertible = false;
  const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
  if (!invertible) return everywhere;
  const QRectF logical = toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
  QRect area = (logical & QRectF(everywhere)).toAlignedRect();
  if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
  return area.adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
}

SavedPainterState::SavedPainterState(QPainter& painter) : painter_(painter) { painter_.save(); }

SavedPainterState::~SavedPainterState() { painter_.restore(); }

namespace {

// The angle of the direction (dx, dy) on the screen (y down), counter-clockwise from +x, 0 to 2 pi.
double ScreenAngle(double dx, double dy) {
  const double a = std::atan2(-dy, dx);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The pixel of the curve on the far side of the centre, rounded half up; the near side is its mirror,
// so the figure stays symmetric whichever way a tie falls.
int FarSide(double centre, double distance) { return static_cast<int>(std::floor(centre + distance + 0.5)); }

// Cuts the segment a-b to the square of +-kPixelLimit (Liang-Barsky); false when nothing of it is left.
bool CutToPixelLimit(QPointF& a, QPointF& b) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double t0 = 0.0;
  double t1 = 1.0;
  const auto edge = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, a.x() + kPixelLimit) || !edge(dx, kPixelLimit - a.x()) || !edge(-dy, a.y() + kPixelLimit) ||
      !edge(dy, kPixelLimit - a.y())) {
    return false;
  }
  const QPointF start = a;
  if (t1 < 1.0) b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
  if (t0 > 0.0) a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
  return true;
}

}  // namespace

PixelEllipse::PixelEllipse(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  empty_ = false;
  box_ = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  a_ = (x2 - x1 - 1) / 2.0;
  b_ = (y2 - y1 - 1) / 2.0;
  cx_ = x1 + a_;
  cy_ = y1 + b_;
}

std::pair<int, int> PixelEllipse::ColumnsOnRow(int y) const {
  const double v = b_ > 0 ? std::clamp((y - cy_) / b_, -1.0, 1.0) : 0.0;
  const int right = std::min(FarSide(cx_, a_ * std::sqrt(1 - v * v)), box_.right());
  return {box_.left() + box_.right() - right, right};
}

std::pair<int, int> PixelEllipse::RowsInColumn(int x) const {
  const double u = a_ > 0 ? std::clamp((x - cx_) / a_, -1.0, 1.0) : 0.0;
  const int bottom = std::min(FarSide(cy_, b_ * std::sqrt(1 - u * u)), box_.bottom());
  return {box_.top() + box_.bottom() - bottom, bottom};
}

int ToPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

OverlayCanvas::OverlayCanvas(QPainter& painter)
    : painter_(painter),
      savedPen_(painter.pen()),
      savedBrush_(painter.brush()),
      savedAntialiasing_(painter.testRenderHint(QPainter::Antialiasing)) {
  // Not a full save(): the markers of a big survey are painted on every repaint, and the canvas
  // changes only these three.
  painter_.setRenderHint(QPainter::Antialiasing, false);
  clip_ = PaintableArea(painter_);
  pixels_.reserve(64);  // a marker's figure in one allocation
  const QTransform toDevice = painter_.deviceTransform();
  wholePixels_ = toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == std::trunc(toDevice.dx()) &&
                 toDevice.dy() == std::trunc(toDevice.dy());
}

OverlayCanvas::~OverlayCanvas() {
  Flush();
  painter_.setPen(savedPen_);
  painter_.setBrush(savedBrush_);
  painter_.setRenderHint(QPainter::Antialiasing, savedAntialiasing_);
}

void OverlayCanvas::SetPenColor(const QColor& color) {
  Flush();
  pen_ = color;
}

void OverlayCanvas::SetBrushSolid(const QColor& color) {
  Flush();
  brush_ = color;
  brushSolid_ = true;
}

void OverlayCanvas::SetBrushClear() {
  Flush();
  brushSolid_ = false;
}

void OverlayCanvas::Line(QPointF from, QPointF to) {
  if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x()) || !std::isfinite(to.y())) {
    return;
  }
  const QPoint end(ToPixel(to.x()), ToPixel(to.y()));
  if (CutToPixelLimit(from, to)) {
    Segment(QPoint(ToPixel(from.x()), ToPixel(from.y())), QPoint(ToPixel(to.x()), ToPixel(to.y())));
  }
  position_ = end;
}

void OverlayCanvas::MoveTo(QPoint p) { position_ = p; }

void OverlayCanvas::LineTo(QPoint p) {
  Segment(position_, p);
  position_ = p;
}

void OverlayCanvas::Polyline(std::span<const QPoint> vertices) {
  for (std::size_t i = 1; i < vertices.size(); ++i) Segment(vertices[i - 1], vertices[i]);
  if (!vertices.empty()) position_ = vertices.back();
}

void OverlayCanvas::Polygon(std::span<const QPoint> vertices) {
  if (vertices.size() < 2) return;
  if (brushSolid_ && vertices.size() >= 3) {
    Flush();
    // Vertices at pixel centres, so the fill meets the outline pixels drawn below.
    QPolygonF shape;
    shape.reserve(static_cast<qsizetype>(vertices.size()));
    for (const QPoint& v : vertices) shape << QPointF(v.x() + 0.5, v.y() + 0.5);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush_);
    painter_.drawPolygon(shape);
  }
  for (std::size_t i = 1; i < vertices.size(); ++i) Segment(vertices[i - 1], vertices[i]);
  Segment(vertices.back(), vertices.front());
}

void OverlayCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const PixelEllipse ellipse(x1, y1, x2, y2);
  if (ellipse.Empty()) return;
  if (brushSolid_) {
    Flush();
    const QRect rows = ellipse.Box() & clip_;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
      const auto [left, right] = ellipse.ColumnsOnRow(y);
      const int from = std::max(left, clip_.left());
      const int to = std::min(right, clip_.right());
      if (from <= to) painter_.fillRect(QRect(from, y, to - from + 1, 1), brush_);
    }
  }
  ellipse.Outline(clip_, [this](int x, int y) { pixels_.emplace_back(x, y); });
}

void OverlayCanvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  Flush();
  painter_.fillRect(QRect(left, top, right - left, bottom - top), brush_);
}

void OverlayCanvas::Arc(int x1, int y1, int x2, int y2, QPoint start, QPoint end) {
  const PixelEllipse ellipse(x1, y1, x2, y2);
  if (ellipse.Empty()) return;
  const QPointF c = ellipse.Centre();
  const double from = ScreenAngle(start.x() - c.x(), start.y() - c.y());
  const double twoPi = 2 * std::numbers::pi;
  double span = ScreenAngle(end.x() - c.x(), end.y() - c.y()) - from;
  if (span <= 0) span += twoPi;  // coinciding rays close the figure
  ellipse.Outline(clip_, [&](int x, int y) {
    const double dx = x - c.x();
    const double dy = y - c.y();
    double along = (dx == 0 && dy == 0) ? 0.0 : ScreenAngle(dx, dy) - from;
    if (along < 0) along += twoPi;
    if (along <= span) pixels_.emplace_back(x, y);
  });
}

void OverlayCanvas::Segment(QPoint from, QPoint to) {
  RasterLine(from, to, clip_, [this](int x, int y) { pixels_.emplace_back(x, y); });
}

void OverlayCanvas::Flush() {
  if (pixels_.empty()) return;
  if (wholePixels_) {
    // One device pixel per point: the fast way, exact while a pixel of ours is a pixel of the device.
    painter_.setPen(QPen(pen_, 0));
    painter_.drawPoints(pixels_.data(), static_cast<int>(pixels_.size()));
  } else {
    // Unit squares cover a pixel of ours exactly whatever the device pixel ratio or scale.
    std::vector<QRectF> squares;
    squares.reserve(pixels_.size());
    for (const QPoint& p : pixels_) squares.emplace_back(p.x(), p.y(), 1.0, 1.0);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(pen_);
    painter_.drawRects(squares.data(), static_cast<int>(squares.size()));
  }
  pixels_.clear();
}

}  // namespace frame
