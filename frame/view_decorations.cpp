/*
 * Paints two optional overlays on a view: a dotted grid with value labels along the top and left
 * edges, and a three-segment scale bar near the bottom-left corner. Both take their switches and
 * sizes from ViewDecorations. They convert between drawing units and pixels through the
 * ViewMapping callbacks and paint nothing when a callback is empty or a size is out of range.
 * Labels use the pen colour the painter had on entry, and both painting functions restore the
 * painter's state before returning.
 */
#include "frame/view_decorations.h"

#include "frame/overlay_canvas.h"
#include "frame/view_mapping.h"
#include "platform/text/number_format.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace frame {
namespace {

constexpr int kGridLabelMaxDecimals = 9;

// The system's button-face grey.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// Text with its top-left corner at (x, y), in the painter's present font and text colour.
void TextOut(QPainter& painter, int x, int y, const QString& text, const QColor& color) {
  painter.setPen(color);
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

}  // namespace

QString GridLabel(double value, int decimals) {
  // The grid's label patterns run two decimals beyond the program's number formats.
  decimals = std::clamp(decimals, 0, kGridLabelMaxDecimals);
  const int formats = static_cast<int>(text::NumberFormats.size());
  // Decimal counts that the shared formats cover, and any non-finite value, go through FormatFixed
  // with the count capped at its last format; only higher counts fall through to QString::number.
  if (decimals < formats || !std::isfinite(value)) return text::FormatFixed(value, std::min(decimals, formats - 1));
  QString label = QString::number(value, 'f', decimals);
  if (label.startsWith(u'-') && label.count(u'0') == label.size() - 2) label.remove(0, 1);  // no "-0.000..."
  return label;
}

void PaintGrid(QPainter& painter, const ViewMapping& view, QSize viewSize, const ViewDecorations& s) {
  // Written as !(step >= 1.0) so that a NaN step also paints nothing.
  if (!s.ShowGrid || !(s.GridStepX >= 1.0) || !(s.GridStepY >= 1.0)) return;
  if (!view.drawingLengthToPixels || !view.screenToDrawing || !view.drawingToScreen) return;
  // At least one pixel apart whatever the setting, so the line count stays bounded by the view's size.
  const double minPixels = std::max(s.MinGridPixels, 1.0);
  // Example: a step of 100 units at 0.05 pixels per unit is 5 pixels, under the default 10, so no
  // grid is painted.
  if (std::trunc(view.drawingLengthToPixels(s.GridStepX)) < minPixels ||
      std::trunc(view.drawingLengthToPixels(s.GridStepY)) < minPixels) {
    return;
  }
  const QPointF topLeft = view.screenToDrawing(0, 0);
  const QPointF bottomRight = view.screenToDrawing(viewSize.width(), viewSize.height());
  const double x0 = topLeft.x(), y0 = topLeft.y(), x1 = bottomRight.x(), y1 = bottomRight.y();
  const double sx = s.GridStepX;
  const double sy = s.GridStepY;
  // The lines run between step multiples: x0 = 130, x1 = 470 and step 100 give xs = 100 and xe =
  // 400, which is raised to 500 because it falls short of x1. Drawing y grows upward, so the
  // bottom edge y1 gives the start.
  const double xs = std::trunc(x0 / sx) * sx;
  double xe = std::trunc(x1 / sx) * sx;
  if (xe < x1) xe += sx;
  const double ys = std::trunc(y1 / sy) * sy;
  double ye = std::trunc(y0 / sy) * sy;
  if (ye < y0) ye += sy;
  if (!std::isfinite(xs) || !std::isfinite(xe) || !std::isfinite(ys) || !std::isfinite(ye)) return;

  // Read before the grid pen replaces it; TextOut then switches the pen to this colour, so the
  // grid pen is set again for each line.
  const QColor textColor = painter.pen().color();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QPen gridPen(kButtonFace, 0, Qt::DotLine);
  const auto pixel = [&](double x, double y) {
    const std::optional<QPointF> p = DrawingPixel(view, x, y);
    return p ? QPoint(ToPixel(p->x()), ToPixel(p->y())) : QPoint();
  };
  for (int i = 0;; ++i) {
    const double x = xs + i * sx;
    // The tenth-of-a-step slack keeps the last line at xe when rounding puts x just past it.
    if (!(x < xe + 0.1 * sx)) break;
    const QPoint a = pixel(x, y1);
    painter.setPen(gridPen);
    painter.drawLine(a, pixel(x, y0));
    TextOut(painter, a.x(), 2, GridLabel(x / s.GridLabelDivisorX, s.GridLabelDecimalsX), textColor);
  }
  for (int i = 0;; ++i) {
    const double y = ys + i * sy;
    if (!(y < ye + 0.1 * sy)) break;
    const QPoint a = pixel(x0, y);
    painter.setPen(gridPen);
    painter.drawLine(a, pixel(x1, y));
    TextOut(painter, 2, a.y(), GridLabel(y / s.GridLabelDivisorY, s.GridLabelDecimalsY), textColor);
  }
  painter.restore();
}

double ScaleBarLengthFor(const ViewMapping& view, const ViewDecorations& s) {
  if (s.ScaleBarLength > 0) return s.ScaleBarLength;
  if (!view.pixelsToDrawingLength) return 0;
  // Rounded down to a multiple of the largest power of ten below it, up to 100000: 35 pixels
  // measuring 4321 units give 4000, 7 units stay 7, and exactly 100 gives 100.
  const double d = std::trunc(view.pixelsToDrawingLength(35));
  for (const double unit : {100000.0, 10000.0, 1000.0, 100.0, 10.0}) {
    if (d > unit) return std::trunc(d / unit) * unit;
  }
  return d;
}

void PaintScaleBar(QPainter& painter, const ViewMapping& view, QSize viewSize, const ViewDecorations& s) {
  if (!s.ShowScaleBar || !view.drawingLengthToPixels) return;
  const double length = ScaleBarLengthFor(view, s);
  const double w = view.drawingLengthToPixels(length);
  if (!std::isfinite(w) || w < s.MinScaleBarPixels || w > viewSize.width() / 2) return;
  const int height = viewSize.height();

  const QColor textColor = painter.pen().color();
  const SavedPainterState saved(painter);
  OverlayCanvas canvas(painter);
  // The label sits 12 pixels above the bar's top row, and both start 50 pixels from the left edge.
  TextOut(painter, 50, height - 62, QString::number(length, 'g', 15) + QLatin1Char('M'), textColor);
  const int a = 50;
  const int b = ToPixel(a + w);
  const int c = ToPixel(b + w);
  const int d = ToPixel(c + w);
  const int top = height - 50;
  const int bottom = height - 45;
  canvas.SetPenColor(Qt::black);
  canvas.SetBrushClear();
  // The middle segment outlined within its box (right column and bottom row left out), the outer two filled.
  const std::array outline{QPoint(b, top), QPoint(c - 1, top), QPoint(c - 1, bottom - 1), QPoint(b, bottom - 1)};
  canvas.Polygon(outline);
  canvas.SetBrushSolid(Qt::black);
  canvas.FillRect(a, top, b, bottom);
  canvas.FillRect(c, top, d, bottom);
}

}  // namespace frame
