#include "frame/overlay_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <utility>

namespace frame {
namespace {

// Pixels this far outside the painted area are never visible; lines are cut there.
constexpr int kClipMargin = 2;

QRect VisibleArea(const QPainter& painter) {
  const QRect everywhere(-static_cast<int>(kPixelLimit), -static_cast<int>(kPixelLimit),
                         2 * static_cast<int>(kPixelLimit) + 1, 2 * static_cast<int>(kPixelLimit) + 1);
  const QPaintDevice* device = painter.device();
  if (!device) return everywhere;
  bool invertible = false;
  const QTransform toLogical = painter.combinedTransform().inverted(&invertible);
  if (!invertible) return everywhere;
  QRect area = toLogical.mapRect(QRectF(0, 0, device->width(), device->height())).toAlignedRect();
  if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
  return area.adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
}

// The angle in 1/16 degree, counter-clockwise on the screen, of the point of the ellipse with the
// semi-axes a and b that lies on the ray from its centre through (dx, dy) (screen y down). QPainter
// measures elliptic arcs by the parameter of the ellipse, not by the ray.
double ArcAngle16(double dx, double dy, double a, double b) {
  const double ray = std::atan2(-dy, dx);
  const double t = std::atan2(a * std::sin(ray), b * std::cos(ray));
  return t * 180.0 / std::numbers::pi * 16.0;
}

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

int ToPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

OverlayCanvas::OverlayCanvas(QPainter& painter) : painter_(painter) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  clip_ = VisibleArea(painter_);
}

OverlayCanvas::~OverlayCanvas() {
  Flush();
  painter_.restore();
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
  if (CutToPixelLimit(from, to)) Segment(QPoint(ToPixel(from.x()), ToPixel(from.y())), QPoint(ToPixel(to.x()), ToPixel(to.y())));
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
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A QRect of width w spans w + 1 pixel columns under a one-pixel pen; the box given here leaves out
  // its right column and bottom row.
  const int w = x2 - x1 - 1;
  const int h = y2 - y1 - 1;
  if (w < 0 || h < 0) return;
  Flush();
  painter_.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  if (brushSolid_) {
    painter_.setBrush(brush_);
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  painter_.drawEllipse(QRect(x1, y1, w, h));
}

void OverlayCanvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  Flush();
  painter_.fillRect(QRect(left, top, right - left, bottom - top), brush_);
}

void OverlayCanvas::Arc(int x1, int y1, int x2, int y2, QPoint start, QPoint end) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int w = x2 - x1 - 1;
  const int h = y2 - y1 - 1;
  if (w < 0 || h < 0) return;
  Flush();
  const double cx = (x1 + x2) / 2.0;
  const double cy = (y1 + y2) / 2.0;
  const double a = std::max(w, 1) / 2.0;
  const double b = std::max(h, 1) / 2.0;
  const double from = ArcAngle16(start.x() - cx, start.y() - cy, a, b);
  double span = ArcAngle16(end.x() - cx, end.y() - cy, a, b) - from;
  while (span <= 0) span += 360.0 * 16.0;
  while (span > 360.0 * 16.0) span -= 360.0 * 16.0;
  // Rays that meet within a sixteenth of a degree close the figure.
  if (std::lround(span) == 0 || std::lround(span) == 360 * 16) span = 360.0 * 16.0;
  painter_.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawArc(QRect(x1, y1, w, h), static_cast<int>(std::lround(from)),
                   static_cast<int>(std::lround(span)));
}

void OverlayCanvas::Segment(QPoint from, QPoint to) {
  RasterLine(from, to, clip_, [this](int x, int y) { pixels_.emplace_back(x, y, 1.0, 1.0); });
}

void OverlayCanvas::Flush() {
  if (pixels_.empty()) return;
  // Single pixels as unit squares: exact on any device pixel ratio, unlike points under a pen.
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(pen_);
  painter_.drawRects(pixels_.data(), static_cast<int>(pixels_.size()));
  pixels_.clear();
}

}  // namespace frame
