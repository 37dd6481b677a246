/*
 * Paints small marker figures, chosen by an integer kind, around one centre pixel.
 * PaintPointSymbol wraps the painter in an OverlayCanvas with the pen in the given colour and a
 * clear brush, then lets a temporary Symbol draw; kinds that fill switch the brush to solid
 * themselves. The drawing-point overload maps (x, y) through the ViewMapping and passes the pixel
 * on. Symbol works out the triangle height and its rows once, and Up and Down share them.
 */
#include "frame/point_symbols.h"

#include "frame/overlay_canvas.h"
#include "frame/view_mapping.h"

#include <QPoint>

#include <array>
#include <cmath>
#include <cstdlib>

namespace frame {
namespace {

constexpr double kPiThird = 3.141592653589793 / 3.0;

// The figures, built from whole pixels. Arithmetic is in floating point on the whole numbers px, py,
// r and h; each coordinate becomes a pixel by truncation toward zero when it is handed on.
class Symbol {
 public:
  Symbol(OverlayCanvas& canvas, const QColor& color, double px, double py, int r)
      : c_(canvas), color_(color), px_(px), py_(py), r_(r) {
    // Worked: r = 5 gives 5 × 1.732 + 0.5 = 9.16, so h = 9; at py = 100 this gives yt = 96 and yb
    // = 105.
    h_ = std::trunc(r_ * std::tan(kPiThird) + 0.5);
    yt_ = std::trunc(py_ - h_ / 2 + 0.5);
    yb_ = std::trunc(py_ + h_ / 2 + 0.5);
  }

  void Paint(int kind) {
    switch (kind) {
      case 0:
        c_.Polygon(Up());
        break;
      case 1: {
        const auto u = Up();
        c_.Polyline(u);
        const double dx = std::abs(u[0].x() - u[1].x());
        const double dy = std::abs(u[0].y() - u[1].y());
        // With that triangle at px = 100, dx = 5 and dy = 9: p = (103, 102) lies two thirds down
        // the right edge and q = (96, 102) a third up the left, so the fill covers the bottom
        // third.
        const QPoint p = Pt(u[0].x() + (dx * 2) / 3, u[0].y() + (dy * 2) / 3);
        const QPoint q = Pt(u[2].x() + dx / 3, u[2].y() - dy / 3);
        Solid();
        c_.Polygon(std::array{p, u[1], u[2], q, p});
        break;
      }
      case 2: {
        const auto u = Up();
        c_.Polyline(u);
        const double dx = std::abs(u[0].x() - u[1].x());
        const double dy = std::abs(u[0].y() - u[1].y());
        Solid();
        // A filled cap at the apex, a third of the height deep; for the same triangle its base
        // corners are (102, 100) and (99, 100).
        c_.Polygon(std::array{u[0], Pt(u[0].x() + dx / 3 + 1, u[0].y() + dy / 3 + 1),
                              Pt(u[0].x() - dx / 3 + 1, u[0].y() + dy / 3 + 1), u[0]});
        break;
      }
      case 3: {
        Box();
        // The lower corners sit r/2 below the centre at ±r·sin 60°, and the apex sits r above, so
        // all three lie on the circle.
        const QPoint e = Pt(px_ + r_ * std::sin(kPiThird), py_ + r_ * std::cos(kPiThird));
        const QPoint f = Pt(px_ - r_ * std::sin(kPiThird), py_ + r_ * std::cos(kPiThird));
        const QPoint g = Pt(px_, py_ - r_);
        c_.Polyline(std::array{e, f, g, e});
        break;
      }
      case 4:
      case 12:
        c_.Polyline(Down());
        break;
      case 5: {
        Box();
        // r = 5 gives an inner radius of trunc(5 − 2.5 + 1) = 3.
        const double ri = std::trunc(r_ - r_ / 2.0 + 1);
        c_.Ellipse(ToPixel(px_ - ri), ToPixel(py_ - ri), ToPixel(px_ + ri), ToPixel(py_ + ri));
        Dot();
        break;
      }
      case 6:
        Box();
        Dot();
        break;
      case 7: {
        c_.MoveTo(Pt(px_, py_ - r_));
        c_.LineTo(Pt(px_ + r_, py_));
        c_.LineTo(Pt(px_, py_ + r_));
        c_.LineTo(Pt(px_ - r_, py_));
        c_.LineTo(Pt(px_, py_ - r_));
        const int r2 = r_ / 2;
        // The ticks start at the corners of the 2r box, outside the diamond, and stop r2 from the
        // centre.
        Tick(+1, +1, r2);
        Tick(-1, -1, r2);
        Tick(+1, -1, r2);
        Tick(-1, +1, r2);
        Dot();
        break;
      }
      case 8:
        Square();
        Dot();
        break;
      case 9:
        c_.MoveTo(Pt(px_, py_ - r_));
        c_.LineTo(Pt(px_, py_ + r_));
        c_.MoveTo(Pt(px_ - r_, py_));
        c_.LineTo(Pt(px_ + r_, py_));
        break;
      case 10:
        Box();
        break;
      case 11:
        Square();
        break;
      case 13:
        c_.Polyline(Up());
        break;
      case 14:
        // The brush turns solid before the figure is drawn so that it is filled; outline kinds
        // keep the clear brush that PaintPointSymbol set.
        Solid();
        Box();
        break;
      case 15:
        Solid();
        c_.FillRect(ToPixel(px_ - r_), ToPixel(py_ - r_), ToPixel(px_ + r_), ToPixel(py_ + r_));
        break;
      case 16:
        Solid();
        c_.Polygon(Down());
        break;
      case 17:
        Solid();
        c_.Polygon(Up());
        break;
      case 18:
        c_.MoveTo(Pt(px_ - r_, py_ - r_));
        c_.LineTo(Pt(px_ + r_, py_ + r_));
        c_.MoveTo(Pt(px_ + r_, py_ - r_));
        c_.LineTo(Pt(px_ - r_, py_ + r_));
        break;
      default:
        Dot();
        break;
    }
  }

 private:
  static QPoint Pt(double x, double y) { return {ToPixel(x), ToPixel(y)}; }

  std::array<QPoint, 4> Up() const {
    const QPoint a = Pt(px_, yt_);
    return {a, Pt(px_ + r_, yb_), Pt(px_ - r_, yb_), a};
  }

  std::array<QPoint, 4> Down() const {
    const QPoint a = Pt(px_, yb_);
    return {a, Pt(px_ + r_, yt_), Pt(px_ - r_, yt_), a};
  }

  void Solid() { c_.SetBrushSolid(color_); }

  void Box() { c_.Ellipse(ToPixel(px_ - r_), ToPixel(py_ - r_), ToPixel(px_ + r_), ToPixel(py_ + r_)); }

  void Square() {
    c_.MoveTo(Pt(px_ - r_, py_ - r_));
    c_.LineTo(Pt(px_ + r_, py_ - r_));
    c_.LineTo(Pt(px_ + r_, py_ + r_));
    c_.LineTo(Pt(px_ - r_, py_ + r_));
    c_.LineTo(Pt(px_ - r_, py_ - r_));
  }

  // From a corner of the box toward the centre, ending r2 from it.
  void Tick(int sx, int sy, int r2) {
    c_.MoveTo(Pt(px_ + sx * r_, py_ + sy * r_));
    c_.LineTo(Pt(px_ + sx * r2, py_ + sy * r2));
  }

  void Dot() {
    c_.MoveTo(Pt(px_, py_));
    c_.LineTo(Pt(px_ + 1, py_));
  }

  // Held by reference, so the canvas must outlive the Symbol.
  OverlayCanvas& c_;
  QColor color_;
  double px_;
  double py_;
  int r_;
  double h_ = 0;
  double yt_ = 0;
  double yb_ = 0;
};

}  // namespace

void PaintPointSymbol(QPainter& painter, const QColor& color, int kind, QPointF centre, int size) {
  if (!std::isfinite(centre.x()) || !std::isfinite(centre.y())) return;
  OverlayCanvas canvas(painter);
  canvas.SetPenColor(color);
  canvas.SetBrushClear();
  // Integer halving: sizes 10 and 11 both give r = 5.
  Symbol(canvas, color, centre.x(), centre.y(), size / 2).Paint(kind);
}

void PaintPointSymbol(QPainter& painter, const ViewMapping& view, const QColor& color, int kind, double x,
                      double y, int size) {
  if (!std::isfinite(x) || !std::isfinite(y) || !view.drawingToScreen) return;
  const std::optional<QPointF> centre = view.drawingToScreen(x, y);
  if (!centre) return;
  PaintPointSymbol(painter, color, kind, *centre, size);
}

}  // namespace frame
