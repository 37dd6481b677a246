/*
 * Keeps the frame's painted overlay items in a vector, with a second vector holding each item's
 * symbol kind, and hands each item to the painter of its kind. Items enter through AddPointMarker
 * and AddOverlay, both by way of Append, which reads a "PT" item's symbol text once so painting
 * never parses it again. DropOverlay compacts both vectors in one pass, so symbols_[i] always
 * belongs to overlays_[i]. PaintOverlays skips point symbols lying wholly off the paintable area
 * and passes the rest to PaintItem. RemoveOverlay and ClearOverlays then call the stored repaint
 * callback, if one is set.
 */
#include "frame/overlay_items.h"

#include "frame/overlay_canvas.h"
#include "frame/overlay_painters.h"
#include "frame/point_symbols.h"
#include "frame/view_mapping.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace frame {
namespace {

// A text that sorts before a single space: empty, or starting with a control character.
bool IsBlank(const QString& text) { return text.isEmpty() || text.front().unicode() < u' '; }

// The number of points that can be indexed: the smallest of Count, X.size() and Y.size(), or 0 for
// a zero or negative Count. For example, Count 5 with three X values gives 3.
std::size_t PointsOf(const TTmpEntity& item) {
  if (item.Count <= 0) return 0;
  return std::min({static_cast<std::size_t>(item.Count), item.X.size(), item.Y.size()});
}

// The range is checked on the truncated double before the cast, because casting an out-of-range
// double to int is undefined. For example, -2.7 gives -2, and NaN or 3e10 give none.
std::optional<int> Truncated(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(t);
}

// A point symbol lies within its size of its centre pixel, and one pixel more. Zoomed in on a big survey
// most markers lie outside the view; they are passed over here without touching the painter.
bool SymbolOutside(const TTmpEntity& item, const ViewMapping& view, const QRect& area) {
  // Only "PT" items that have a point are tested. Every other item, and a point that does not map
  // to a pixel, counts as inside and is left to PaintItem.
  if (item.Kind != QLatin1String("PT") || PointsOf(item) < 1) return false;
  const std::optional<QPointF> centre = DrawingPixel(view, item.X[0], item.Y[0]);
  if (!centre) return false;
  // A negative size counts by its magnitude. For example, Size 5 gives reach 7, so a centre at x =
  // -8 with area.left() 0 is outside, because -8 + 7 < 0.
  const double reach = std::abs(static_cast<double>(item.Size)) + 2.0;
  return centre->x() + reach < area.left() || centre->x() - reach > area.right() ||
         centre->y() + reach < area.top() || centre->y() - reach > area.bottom();
}

// The symbol kind a "PT" item paints: its text as a decimal number.
std::optional<int> SymbolOf(const TTmpEntity& item) {
  if (item.Kind != QLatin1String("PT")) return std::nullopt;
  bool ok = false;
  // Surrounding whitespace is trimmed and base 10 is forced. " 12 " gives 12; "12a" or an empty
  // text gives none.
  const int symbol = item.Param.trimmed().toInt(&ok, 10);
  return ok ? std::optional<int>(symbol) : std::nullopt;
}

void PaintItem(QPainter& painter, const ViewMapping& view, const TTmpEntity& item, std::optional<int> symbol);

}  // namespace

// A negative n gives no points, and afterwards X and Y always hold exactly Count values.
void TTmpEntity::SetPointCount(int n) {
  Count = std::max(n, 0);
  X.assign(static_cast<std::size_t>(Count), 0.0);
  Y.assign(static_cast<std::size_t>(Count), 0.0);
}

OverlayItems::OverlayItems(RepaintRequest repaint) : repaint_(std::move(repaint)) {}

void OverlayItems::SetRepaintRequest(RepaintRequest repaint) { repaint_ = std::move(repaint); }

void OverlayItems::AddPointMarker(int symbolKind, const QColor& color, double x, double y, int size,
                                  const QString& label, const QString& name) {
  TTmpEntity item;
  item.Kind = QStringLiteral("PT");
  item.Label = label;
  item.Name = IsBlank(name) ? label : name;
  item.SetPointCount(1);
  item.X[0] = x;
  item.Y[0] = y;
  // Consecutive markers of one kind reuse the same QString instead of formatting a new number. The
  // isNull test covers the first call, where lastSymbol_'s initial 0 would otherwise match kind 0
  // with no text set yet.
  if (lastSymbolText_.isNull() || lastSymbol_ != symbolKind) {
    lastSymbolText_ = QString::number(symbolKind);
    lastSymbol_ = symbolKind;
  }
  item.Param = lastSymbolText_;
  item.Color = color;
  item.Size = size;
  Append(std::move(item));
}

void OverlayItems::AddOverlay(TTmpEntity item) { Append(std::move(item)); }

// Both vectors get room for n more beyond their present size, since Append pushes onto both.
void OverlayItems::ReserveOverlays(std::size_t n) {
  overlays_.reserve(overlays_.size() + n);
  symbols_.reserve(symbols_.size() + n);
}

void OverlayItems::Append(TTmpEntity item) {
  // The symbol is read before the item is moved into overlays_.
  symbols_.push_back(SymbolOf(item));
  overlays_.push_back(std::move(item));
}

void OverlayItems::DropOverlay(const QString& name) {
  // "ALL" is matched exactly, so an item actually named "ALL" goes along with all the others.
  if (name == QLatin1String("ALL")) {
    overlays_.clear();
    symbols_.clear();
    return;
  }
  // A stable in-place compaction. `kept` counts the survivors, each survivor moves down to index
  // `kept`, and both vectors are then cut to that length. For example, names A, B, A with "A"
  // removed moves B to index 0 and leaves one item.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    if (overlays_[i].Name == name) continue;
    if (kept != i) {
      overlays_[kept] = std::move(overlays_[i]);
      symbols_[kept] = symbols_[i];
    }
    ++kept;
  }
  overlays_.resize(kept);
  symbols_.resize(kept);
}

void OverlayItems::RemoveOverlay(const QString& name) {
  // An empty list returns here, before any repaint.
  if (overlays_.empty()) return;
  DropOverlay(name);
  Repaint();
}

void OverlayItems::ClearOverlays() {
  overlays_.clear();
  symbols_.clear();
  Repaint();
}

void OverlayItems::ClearSecondaryOverlays() { secondary_.clear(); }

void OverlayItems::PaintOverlays(QPainter& painter, const ViewMapping& view) const {
  // The area is worked out once per pass and shared by every item's off-view test.
  const QRect area = PaintableArea(painter);
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    const TTmpEntity& item = overlays_[i];
    if (SymbolOutside(item, view, area)) continue;
    PaintItem(painter, view, item, symbols_[i]);
  }
}

void OverlayItems::Repaint() const {
  if (repaint_) repaint_();
}

// Unlike PaintOverlays, this parses the symbol on every call and does no off-view test.
void PaintOverlayItem(QPainter& painter, const ViewMapping& view, const TTmpEntity& item) {
  PaintItem(painter, view, item, SymbolOf(item));
}

namespace {

void PaintItem(QPainter& painter, const ViewMapping& view, const TTmpEntity& item, std::optional<int> symbol) {
  // Each branch compares n with the number of points its kind reads, so no index goes past the
  // shorter coordinate vector.
  const std::size_t n = PointsOf(item);
  const auto& x = item.X;
  const auto& y = item.Y;
  const QString& kind = item.Kind;
  // Kinds are compared exactly, with case, and a kind that matches no branch paints nothing.
  if (kind == QLatin1String("BMP")) {
    if (n >= 2) PaintOverlayBitmap(painter, view, item.Param, x[0], y[0], x[1], y[1]);
  } else if (kind == QLatin1String("PT")) {
    if (n >= 1 && symbol) PaintPointSymbol(painter, view, item.Color, *symbol, x[0], y[0], item.Size);
  } else if (kind == QLatin1String("LINE")) {
    if (n >= 2) PaintOverlayLine(painter, view, item.Color, x[0], y[0], x[1], y[1]);
  } else if (kind == QLatin1String("CIRCLE")) {
    // CIRCLE needs two points but reads only x[1] of the second, as the radius in drawing units.
    if (n >= 2) PaintOverlayCircle(painter, view, item.Color, x[0], y[0], x[1]);
  } else if (kind == QLatin1String("ARC")) {
    // ARC reads x[1] as the radius and the third point as the start and end angles in degrees.
    if (n >= 3) PaintOverlayArc(painter, view, item.Color, x[0], y[0], x[1], x[2], y[2]);
  } else if (kind == QLatin1String("ELLIPSE")) {
    if (n >= 3) PaintOverlayEllipse(painter, view, item.Color, x[0], y[0], x[1], y[1], x[2], y[2]);
  } else if (kind == QLatin1String("TEXT")) {
    if (n >= 1) PaintOverlayText(painter, view, item.Param, item.Color, x[0], y[0]);
  } else if (kind == QLatin1String("TEXT2")) {
    // TEXT2's second point is a pixel offset. For TEXT3, x[1] is the point size and y[1] the
    // direction.
    if (n >= 2) PaintOverlayText2(painter, view, item.Param, item.Color, x[0], y[0], x[1], y[1]);
  } else if (kind == QLatin1String("TEXT3")) {
    if (n >= 2) PaintOverlayRotatedText(painter, view, item.Param, item.Color, x[0], y[0], x[1], y[1]);
  } else if (kind == QLatin1String("POLYLINE")) {
    // The polyline reads Count points; a shorter item is not painted at all.
    if (item.Count >= 0 && n == static_cast<std::size_t>(item.Count)) {
      PaintOverlayPolyline(painter, view, std::span(x).first(n), std::span(y).first(n), item.Color);
    }
  } else if (kind == QLatin1String("SOLID")) {
    if (n >= 4) {
      PaintOverlaySolid(painter, view, item.Color, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    }
  } else if (kind == QLatin1String("ARRORW") || kind == QLatin1String("ARRORWF")) {
    // The third point carries the head width in x and the head length in y, both in pixels. They
    // are truncated toward zero, and a value that is not finite or does not fit an int skips the
    // arrow.
    if (n < 3) return;
    const std::optional<int> width = Truncated(x[2]);
    const std::optional<int> length = Truncated(y[2]);
    if (!width || !length) return;
    if (kind == QLatin1String("ARRORW")) {
      PaintOverlayArrow(painter, view, item.Color, *width, x[0], y[0], x[1], y[1], *length);
    } else {
      PaintOverlayFilledArrow(painter, view, item.Color, *width, x[0], y[0], x[1], y[1], *length);
    }
  }
}

}  // namespace

}  // namespace frame
