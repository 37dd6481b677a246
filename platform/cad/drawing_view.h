#pragma once
// The view widget of a drawing: shows it at a scale about a centre point, fits it, zooms with the
// wheel about the cursor or by a dragged rectangle, pans with the middle button, converts between
// pixels and drawing coordinates, and lets its owner paint over the drawing after each repaint.

#include "platform/cad/drawing.h"
#include "platform/cad/renderer.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>

namespace cad {

class DrawingView : public QWidget {
  Q_OBJECT

 public:
  // A fitted drawing fills this share of the view, so that a further zoom by 1.17 still shows it
  // whole (0.85 * 1.17 < 1).
  static constexpr double kFitShare = 0.85;
  static constexpr double kMinScale = 1.0e-12;
  static constexpr double kMaxScale = 1.0e12;

  explicit DrawingView(QWidget* parent = nullptr);
  ~DrawingView() override;

  // Replaces the drawing (none for nullptr); scale and centre stay until the next fit.
  void SetDrawing(std::unique_ptr<Drawing> drawing);
  Drawing* GetDrawing() const { return drawing_.get(); }

  // Centres the drawing's extents and scales them to kFitShare of the view. An empty drawing keeps
  // scale and centre; a drawing of one point is centred on it at the present scale.
  void FitToSize();

  // Pixels per drawing unit. SetScale keeps the drawing point at the centre of the view and ignores
  // a value that is not a positive finite number; it clamps to kMinScale..kMaxScale.
  double Scale() const { return scale_; }
  void SetScale(double scale);
  void CenterOn(double x, double y);
  QPointF Center() const { return {cx_, cy_}; }

  // Floating-point conversions; no rounding, no clamping.
  QPointF DrawingToPixel(double x, double y) const;
  QPointF PixelToDrawing(QPointF pixel) const;
  ViewTransform Transform() const;

  // Multiplies the scale by `factor`, keeping the drawing point under `pixel` where it is.
  void ZoomAt(QPointF pixel, double factor);
  void PanBy(QPointF pixels);

  // Runs on every repaint after the drawing has been drawn, on the view's own painter.
  using OverlayPainter = std::function<void(QPainter&)>;
  void SetOverlayPainter(OverlayPainter painter) { overlay_ = std::move(painter); }

  void SetRectZooming(bool on) { rectZooming_ = on; }
  void SetWheelZooming(bool on) { wheelZooming_ = on; }

 signals:
  void MouseMoved(QPoint pixel, Qt::MouseButtons buttons);
  void MousePressed(QPoint pixel, Qt::MouseButton button);
  // A double click of the left button (other buttons give presses only).
  void DoubleClicked(QPoint pixel);
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  static double ClampScale(double scale);
  void Changed();
  void RenderCache();

  std::unique_ptr<Drawing> drawing_;
  double scale_ = 1.0;
  double cx_ = 0.0;
  double cy_ = 0.0;
  OverlayPainter overlay_;
  bool rectZooming_ = true;
  bool wheelZooming_ = true;

  bool panning_ = false;
  QPointF panFrom_;
  bool banding_ = false;
  QPoint bandFrom_;
  QPoint bandTo_;

  // The drawn drawing, redrawn only when the drawing, the scale, the centre or the size changed;
  // overlays are painted over it on every repaint.
  QImage cache_;
  const Drawing* cacheDrawing_ = nullptr;
  std::uint64_t cacheRevision_ = 0;
  ViewTransform cacheTransform_;
  bool cacheValid_ = false;
};

}  // namespace cad
