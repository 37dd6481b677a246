/*
 * Shows one drawing in a widget through a scale (pixels per drawing unit) and a centre point in
 * drawing coordinates, with drawing y growing upwards and pixel y downwards. Every change of scale
 * or centre goes through Changed, which invalidates the cached image and schedules a repaint.
 * paintEvent then redraws the cache only when the drawing, its revision, the transform or the size
 * differs, and paints the overlay and the zoom band over it. The mouse handlers keep the pan and
 * band state between press, move and release, and pass each event on to the owner as a signal.
 */
#include "platform/cad/drawing_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

constexpr double kWheelStep = 1.2;  // zoom per notch of the wheel
// A band smaller than this in width or height counts as a click: it zooms nothing and is only
// erased.
constexpr int kMinBandPixels = 4;

// Never below 1, so a widget with no size still gives a positive fit scale and a sensible centre
// pixel.
double ViewWidth(const QWidget& w) { return std::max(w.width(), 1); }
double ViewHeight(const QWidget& w) { return std::max(w.height(), 1); }

}  // namespace

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::WheelFocus);
}

DrawingView::~DrawingView() = default;

void DrawingView::SetDrawing(std::unique_ptr<Drawing> drawing) {
  drawing_ = std::move(drawing);
  Changed();
}

double DrawingView::ClampScale(double scale) { return std::clamp(scale, kMinScale, kMaxScale); }

void DrawingView::Changed() {
  cacheValid_ = false;
  update();
}

void DrawingView::FitToSize() {
  if (!drawing_) return;
  const auto e = drawing_->ComputeExtents();
  if (!e) return;
  const double w = e->Width(), h = e->Height();
  // Halving each bound before adding keeps the midpoint finite for extents near the largest
  // double, where Left + Right would overflow.
  const double cx = e->Left / 2.0 + e->Right / 2.0, cy = e->Bottom / 2.0 + e->Top / 2.0;
  if (std::isfinite(cx) && std::isfinite(cy)) {
    cx_ = cx;
    cy_ = cy;
  }
  const double sx = w > 0.0 ? ViewWidth(*this) * kFitShare / w : 0.0;
  const double sy = h > 0.0 ? ViewHeight(*this) * kFitShare / h : 0.0;
  double s = 0.0;
  // Taking the smaller scale makes both sides fit; e.g. an extent of 100 by 50 in an 800x600 view
  // gives sx 6.8 and sy 10.2, so the scale is 6.8.
  if (sx > 0.0 && sy > 0.0) s = std::min(sx, sy);
  else s = std::max(sx, sy);  // one of the two, or none for a single point
  if (s > 0.0 && std::isfinite(s)) scale_ = ClampScale(s);
  Changed();
}

void DrawingView::SetScale(double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) return;
  scale_ = ClampScale(scale);
  Changed();
}

void DrawingView::CenterOn(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  cx_ = x;
  cy_ = y;
  Changed();
}

ViewTransform DrawingView::Transform() const {
  ViewTransform t;
  t.scaleX = t.scaleY = scale_;
  // The offsets are the pixel position of the drawing origin, the same result DrawingToPixel(0, 0)
  // gives; the y offset adds because pixel y runs downwards.
  t.offsetX = ViewWidth(*this) / 2.0 - cx_ * scale_;
  t.offsetY = ViewHeight(*this) / 2.0 + cy_ * scale_;
  return t;
}

QPointF DrawingView::DrawingToPixel(double x, double y) const {
  return {ViewWidth(*this) / 2.0 + (x - cx_) * scale_, ViewHeight(*this) / 2.0 - (y - cy_) * scale_};
}

QPointF DrawingView::PixelToDrawing(QPointF pixel) const {
  return {cx_ + (pixel.x() - ViewWidth(*this) / 2.0) / scale_, cy_ - (pixel.y() - ViewHeight(*this) / 2.0) / scale_};
}

void DrawingView::ZoomAt(QPointF pixel, double factor) {
  if (!std::isfinite(factor) || factor <= 0.0) return;
  const QPointF fixed = PixelToDrawing(pixel);
  // E.g. an 800x600 view centred on (0,0) at scale 1, zoomed by 2 at pixel (600,300): fixed is
  // (200,0), the scale becomes 2 and cx becomes 200 - 200/2 = 100, which puts (200,0) back at
  // pixel 600.
  scale_ = ClampScale(scale_ * factor);
  // Move the centre so that `fixed` shows under `pixel` again.
  cx_ = fixed.x() - (pixel.x() - ViewWidth(*this) / 2.0) / scale_;
  cy_ = fixed.y() + (pixel.y() - ViewHeight(*this) / 2.0) / scale_;
  Changed();
}

void DrawingView::PanBy(QPointF pixels) {
  // Subtracting makes the drawing follow the cursor; y is added because a downward drag moves the
  // view to higher drawing y.
  cx_ -= pixels.x() / scale_;
  cy_ += pixels.y() / scale_;
  Changed();
}

void DrawingView::RenderCache() {
  const qreal dpr = devicePixelRatioF();
  const QSize size(std::max(1, qRound(width() * dpr)), std::max(1, qRound(height() * dpr)));
  const ViewTransform t = Transform();
  // cacheValid_ forces a redraw even when everything else matches, as after a resize or a Changed
  // call.
  const bool same = cacheValid_ && cache_.size() == size && cacheDrawing_ == drawing_.get() &&
                    (!drawing_ || cacheRevision_ == drawing_->Revision()) && cacheTransform_.scaleX == t.scaleX &&
                    cacheTransform_.offsetX == t.offsetX && cacheTransform_.offsetY == t.offsetY;
  if (same) return;
  // The image is sized in device pixels and carries the device pixel ratio, so RenderDrawing
  // paints in logical pixels.
  if (cache_.size() != size) cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  cache_.setDevicePixelRatio(dpr);
  cache_.fill(Qt::white);
  if (drawing_) {
    QPainter p(&cache_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    RenderDrawing(p, *drawing_, t);
  }
  cacheDrawing_ = drawing_.get();
  cacheRevision_ = drawing_ ? drawing_->Revision() : 0;
  cacheTransform_ = t;
  cacheValid_ = true;
}

void DrawingView::paintEvent(QPaintEvent*) {
  RenderCache();
  QPainter p(this);
  p.drawImage(QPointF(0, 0), cache_);
  if (overlay_) {
    // save and restore keep any pen, brush or transform the overlay sets from reaching the band
    // drawn below.
    p.save();
    overlay_(p);
    p.restore();
  }
  if (banding_) {
    // Width 0 is a cosmetic one-pixel pen at any device pixel ratio.
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(bandFrom_, bandTo_).normalized());
  }
}

void DrawingView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  cacheValid_ = false;
  emit Resized();
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (panning_) {
    // panFrom_ moves along with the cursor, so each move pans only by the distance since the
    // previous event.
    PanBy(event->position() - panFrom_);
    panFrom_ = event->position();
  }
  if (banding_) {
    bandTo_ = pos;
    update();
  }
  emit MouseMoved(pos, event->buttons());
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = event->position();
  } else if (event->button() == Qt::LeftButton && rectZooming_) {
    banding_ = true;
    bandFrom_ = bandTo_ = pos;
  }
  // The signal follows every press, including the ones that start a pan or a band.
  emit MousePressed(pos, event->button());
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) panning_ = false;
  if (event->button() == Qt::LeftButton && banding_) {
    banding_ = false;
    const QRectF band = QRectF(QPointF(bandFrom_), event->position()).normalized();
    if (band.width() >= kMinBandPixels && band.height() >= kMinBandPixels) {
      const QPointF centre = PixelToDrawing(band.center());
      // The smaller ratio makes the whole band fit; e.g. a 200x100 band in an 800x600 view gives
      // min(4, 6) = 4.
      const double factor = std::min(ViewWidth(*this) / band.width(), ViewHeight(*this) / band.height());
      cx_ = centre.x();
      cy_ = centre.y();
      scale_ = ClampScale(scale_ * factor);
      Changed();
    } else {
      // Only erases the dotted band from the screen.
      update();
    }
  }
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Only the left button double-clicks; with another button the second press is just a press. With
  // the left one it is a press as well, after the double click itself.
  if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
  mousePressEvent(event);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  if (!wheelZooming_ || event->modifiers() != Qt::NoModifier || event->angleDelta().y() == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  // One wheel notch reports 120, so each notch scales by 1.2 and a notch the other way divides by
  // 1.2.
  ZoomAt(event->position(), std::pow(kWheelStep, event->angleDelta().y() / 120.0));
  event->accept();
}

}  // namespace cad
