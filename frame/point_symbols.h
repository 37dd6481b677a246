#pragma once
// The point symbols painted over a drawing: small figures 0 to 18 centred on a view pixel, sized in
// screen pixels, in one colour. Symbol 18 (a diagonal cross) marks every measured point, symbol 14 (a
// filled disc) the selected one. Any other kind paints the centre pixel only.

#include <QColor>
#include <QPointF>

class QPainter;

namespace frame {

struct ViewMapping;

inline constexpr int kSymbolTriangleOutline = 0;
inline constexpr int kSymbolFilledDisc = 14;
inline constexpr int kSymbolDiagonalCross = 18;

// Paints symbol `kind` at the whole pixel `centre`, `size` pixels wide. The painter's state is the same
// afterwards. Coordinates beyond the view are held far outside it, never wrapped into it.
void PaintPointSymbol(QPainter& painter, const QColor& color, int kind, QPointF centre, int size);

// The same at the pixel of the drawing point (x, y); nothing while the view gives no pixel for it or
// the point is not a number.
void PaintPointSymbol(QPainter& painter, const ViewMapping& view, const QColor& color, int kind, double x,
                      double y, int size);

}  // namespace frame
