#pragma once
// A thin canvas over QPainter with the pixel rules the overlay figures are specified in: a line leaves
// out its end pixel, an ellipse or filled rectangle leaves out the right column and bottom row of the
// box it is given, and a polygon is filled by the brush and outlined by the pen. Coordinates are whole
// view pixels. The pen, brush and antialiasing the canvas changes are put back when it goes, so a figure
// never leaves them behind; it changes nothing else of the painter.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class QPainter;

namespace frame {

// The largest pixel coordinate a painter hands on. A point farther out is held at this distance,
// which keeps it outside any view instead of wrapping it into one.
inline constexpr double kPixelLimit = 4194304.0;  // 2^22

// Truncates toward zero and holds the result within +-kPixelLimit; NaN gives 0.
int ToPixel(double value);

// The pixels of the painter's logical coordinates that can show on its device, with a small margin.
QRect PaintableArea(const QPainter& painter);

// Saves the whole painter state and restores it when it goes, for painters that change more than the
// canvas below does (fonts, transforms).
class SavedPainterState {
 public:
  explicit SavedPainterState(QPainter& painter);
  ~SavedPainterState();
  SavedPainterState(const SavedPainterState&) = delete;
  SavedPainterState& operator=(const SavedPainterState&) = delete;

 private:
  QPainter& painter_;
};

// The ellipse inscribed in the pixels [x1, x2) x [y1, y2): its centre and semi-axes in pixel-centre
// coordinates, and for a row or column how far the curve lies from the centre.
class PixelEllipse {
 public:
  PixelEllipse(int x1, int y1, int x2, int y2);
  bool Empty() const { return empty_; }
  const QRect& Box() const { return box_; }
  // The columns of the curve on row y, left and right; the rows of the curve in column x, top and bottom.
  std::pair<int, int> ColumnsOnRow(int y) const;
  std::pair<int, int> RowsInColumn(int x) const;
  // Every pixel of the outline within `clip`, some more than once. Symmetric about both axes.
  template <typename Plot>
  void Outline(const QRect& clip, Plot&& plot) const;
  QPointF Centre() const { return {cx_, cy_}; }

 private:
  bool empty_ = true;
  QRect box_;
  double cx_ = 0, cy_ = 0, a_ = 0, b_ = 0;
};

// Calls `plot(x, y)` for every pixel of the line from `from` to `to` that lies in `clip` (right and bottom
// inclusive), in order from `from`, leaving out the pixel of `to`. Ties round away from `from`.
template <typename Plot>
void RasterLine(QPoint from, QPoint to, const QRect& clip, Plot&& plot);

class OverlayCanvas {
 public:
  explicit OverlayCanvas(QPainter& painter);
  ~OverlayCanvas();
  OverlayCanvas(const OverlayCanvas&) = delete;
  OverlayCanvas& operator=(const OverlayCanvas&) = delete;

  void SetPenColor(const QColor& color);
  // A solid brush fills ellipses and polygons; a clear one leaves them open.
  void SetBrushSolid(const QColor& color);
  void SetBrushClear();

  // A line between two pixel positions that may lie anywhere: it is cut at kPixelLimit in floating
  // point before its ends become whole pixels, so a far end keeps the line's direction.
  void Line(QPointF from, QPointF to);

  void MoveTo(QPoint p);
  void LineTo(QPoint p);
  void Polyline(std::span<const QPoint> vertices);
  void Polygon(std::span<const QPoint> vertices);
  // The ellipse inscribed in the box (x1, y1)-(x2, y2) without its right column and bottom row, outlined
  // by the pen and filled by a solid brush.
  void Ellipse(int x1, int y1, int x2, int y2);
  // Fills with the brush colour, whatever the brush style; no outline.
  void FillRect(int left, int top, int right, int bottom);
  // The part of the ellipse of Ellipse(x1, y1, x2, y2) from the ray through `start` counter-clockwise
  // on the screen to the ray through `end`; the whole ellipse when both rays coincide.
  void Arc(int x1, int y1, int x2, int y2, QPoint start, QPoint end);

 private:
  void Segment(QPoint from, QPoint to);
  void Flush();

  QPainter& painter_;
  QPen savedPen_;
  QBrush savedBrush_;
  bool savedAntialiasing_ = false;
  QColor pen_;
  QColor brush_;
  bool brushSolid_ = false;
  QPoint position_;
  QRect clip_;
  bool wholePixels_ = false;
  std::vector<QPoint> pixels_;
};

template <typename Plot>
void PixelEllipse::Outline(const QRect& clip, Plot&& plot) const {
  if (empty_) return;
  const QRect area = box_ & clip;
  if (area.isEmpty()) return;
  // Walking both the columns and the rows leaves no gap where the curve runs steep or flat.
  for (int x = area.left(); x <= area.right(); ++x) {
    const auto [top, bottom] = RowsInColumn(x);
    if (top >= area.top() && top <= area.bottom()) plot(x, top);
    if (bottom >= area.top() && bottom <= area.bottom()) plot(x, bottom);
  }
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto [left, right] = ColumnsOnRow(y);
    if (left >= area.left() && left <= area.right()) plot(left, y);
    if (right >= area.left() && right <= area.right()) plot(right, y);
  }
}

template <typename Plot>
void RasterLine(QPoint from, QPoint to, const QRect& clip, Plot&& plot) {
  const std::int64_t x0 = from.x();
  const std::int64_t y0 = from.y();
  const std::int64_t dx = std::int64_t{to.x()} - x0;
  const std::int64_t dy = std::int64_t{to.y()} - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx;
  const std::int64_t ady = dy < 0 ? -dy : dy;
  const std::int64_t sx = dx < 0 ? -1 : 1;
  const std::int64_t sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const std::int64_t steps = xMajor ? adx : ady;
  if (steps == 0) return;
  const std::int64_t major = xMajor ? adx : ady;
  const std::int64_t minor = xMajor ? ady : adx;
  const std::int64_t m0 = xMajor ? x0 : y0;
  const std::int64_t ms = xMajor ? sx : sy;
  const std::int64_t lo = xMajor ? clip.left() : clip.top();
  const std::int64_t hi = xMajor ? clip.right() : clip.bottom();
  // Only the steps whose major coordinate falls in the clip need walking; the minor coordinate of a
  // step follows from its index, so a long line clipped to a small view stays cheap.
  std::int64_t k0 = 0;
  std::int64_t k1 = steps - 1;
  if (ms > 0) {
    k0 = std::max(k0, lo - m0);
    k1 = std::min(k1, hi - m0);
  } else {
    k0 = std::max(k0, m0 - hi);
    k1 = std::min(k1, m0 - lo);
  }
  for (std::int64_t k = k0; k <= k1; ++k) {
    const std::int64_t offset = (2 * k * minor + major) / (2 * major);
    const std::int64_t x = xMajor ? x0 + sx * k : x0 + sx * offset;
    const std::int64_t y = xMajor ? y0 + sy * offset : y0 + sy * k;
    if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom()) {
      plot(static_cast<int>(x), static_cast<int>(y));
    }
  }
}

}  // namespace frame
