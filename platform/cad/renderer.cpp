#include "platform/cad/renderer.h"

#include "platform/cad/aci_colors.h"
#include "platform/cad/text_metrics.h"

#include <QFont>
#include <QHash>
#include <QPair>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {
namespace {

// Beyond this many pixels the paint engine's fixed-point numbers would overflow; geometry that
// reaches so far is clipped or sampled by us first.
constexpr double kSafeDevice = 1.0e6;
// Texts smaller than this are unreadable dots; larger ones are never on screen whole.
constexpr double kMinTextPixels = 0.5;
constexpr double kMaxTextPixels = 20000.0;
// A glyph stretched beyond this (or squeezed below its inverse) is drawn from its outline: the font
// engine's glyph images fail for such shapes (a glyph a pixel high and a thousand wide overflows
// FreeType's rasteriser, and Qt 6.4 then paints from a null image).
constexpr double kMaxGlyphStretch = 16.0;

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

bool Inside(QPointF p, double limit) { return std::abs(p.x()) < limit && std::abs(p.y()) < limit; }

// Liang-Barsky: clips the segment a-b to `r`; false when nothing of it is inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const QPointF a0 = a;
  a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
  b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
  return true;
}

// Sutherland-Hodgman against the four edges of `r`.
QPolygonF ClipPolygon(const QPolygonF& polygon, const QRectF& r) {
  QPolygonF in = polygon;
  for (int edge = 0; edge < 4 && !in.isEmpty(); ++edge) {
    auto inside = [&](QPointF p) {
      switch (edge) {
        case 0: return p.x() >= r.left();
        case 1: return p.x() <= r.right();
        case 2: return p.y() >= r.top();
        default: return p.y() <= r.bottom();
      }
    };
    auto cross = [&](QPointF a, QPointF b) {
      double t = 0.0;
      switch (edge) {
        case 0: t = (r.left() - a.x()) / (b.x() - a.x()); break;
        case 1: t = (r.right() - a.x()) / (b.x() - a.x()); break;
        case 2: t = (r.top() - a.y()) / (b.y() - a.y()); break;
        default: t = (r.bottom() - a.y()) / (b.y() - a.y()); break;
      }
      return QPointF(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()));
    };
    QPolygonF out;
    for (int i = 0; i < in.size(); ++i) {
      const QPointF cur = in[i];
      const QPointF prev = in[(i + in.size() - 1) % in.size()];
      if (inside(cur)) {
        if (!inside(prev)) out << cross(prev, cur);
        out << cur;
      } else if (inside(prev)) {
        out << cross(prev, cur);
      }
    }
    in = out;
  }
  return in;
}

class Painter {
 public:
  Painter(QPainter& p, const Drawing& d, const ViewTransform& t, const RenderOptions& o)
      : p_(p), d_(d), t_(t), o_(o) {
    const QRectF device = QRectF(p.viewport());
    visible_ = p.hasClipping() ? p.clipBoundingRect().intersected(device) : device;
    if (visible_.isEmpty()) visible_ = device;
    guard_ = visible_.adjusted(-8.0, -8.0, 8.0, 8.0);
    for (const Layer& l : d.Layers()) layers_.insert(l.name, &l);
  }

  void Run() {
    p_.save();
    for (const Entity& e : d_.Entities()) {
      QColor color;
      if (!Visible(e, color)) continue;
      current_ = color;
      std::visit([&](const auto& s) { Draw(e, s); }, e.shape);
    }
    p_.restore();
  }

 private:
  bool Visible(const Entity& e, QColor& color) const {
    const Layer* layer = layers_.value(e.layer, nullptr);
    const int layerColor = layer ? layer->color : kColorBlack;
    if (layer && (layer->frozen || layerColor < 0)) return false;
    int aci = e.color;
    if (aci == kColorByLayer) aci = layerColor;
    color = QColor(AciColor(aci));
    return true;
  }

  QPointF Dev(const Vec3& v) const { return t_.ToDevice(v.x, v.y); }

  void SetPen(double width = -1.0) {
    QPen pen(current_);
    pen.setWidthF(width >= 0.0 ? width : o_.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
  }

  void Segment(QPointF a, QPointF b, const QRectF& clip) {
    if (!Finite(a) || !Finite(b)) return;
    if (!ClipSegment(a, b, clip)) return;
    p_.drawLine(a, b);
  }

  void Draw(const Entity&, const PointShape& s) {
    const QPointF at = Dev(s.at);
    if (!Finite(at) || !visible_.adjusted(-1, -1, 1, 1).contains(at)) return;
    SetPen();
    p_.drawPoint(at);
  }

  void Draw(const Entity&, const LineShape& s) {
    SetPen();
    Segment(Dev(s.start), Dev(s.end), guard_);
  }

  void Draw(const Entity&, const PolylineShape& s) {
    if (s.vertices.size() < 2) return;
    const double width = s.width > 0.0 ? s.width * t_.scaleY : -1.0;
    SetPen(width);
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(s.vertices.size()) + 1);
    bool near = true;
    for (const Vec3& v : s.vertices) {
      const QPointF d = Dev(v);
      if (!Finite(d)) return;
      near = near && Inside(d, kSafeDevice);
      poly << d;
    }
    if (s.closed) poly << poly.front();
    if (near) {
      if (poly.boundingRect().adjusted(-width, -width, width, width).intersects(guard_)) p_.drawPolyline(poly);
      return;
    }
    const double grow = std::max(width, 0.0);
    const QRectF clip = guard_.adjusted(-grow, -grow, grow, grow);
    for (qsizetype i = 1; i < poly.size(); ++i) Segment(poly[i - 1], poly[i], clip);
  }

  void Draw(const Entity&, const CircleShape& s) { Arc(s.center, s.radius, 0.0, 360.0); }

  void Draw(const Entity&, const ArcShape& s) {
    double span = std::fmod(s.endAngle - s.startAngle, 360.0);
    if (span <= 0.0) span += 360.0;
    Arc(s.center, s.radius, s.startAngle, span);
  }

  // An arc counter-clockwise from `start` over `span` degrees (drawing angles; the device's y runs
  // down, so it stays counter-clockwise on the screen).
  void Arc(const Vec3& center, double radius, double start, double span) {
    const QPointF c = Dev(center);
    const double rx = std::abs(radius * t_.scaleX), ry = std::abs(radius * t_.scaleY);
    if (!Finite(c) || !std::isfinite(rx) || !std::isfinite(ry) || rx <= 0.0 || ry <= 0.0) return;
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    if (!box.intersects(guard_)) return;
    SetPen();
    if (Inside(c, kSafeDevice) && rx < kSafeDevice && ry < kSafeDevice) {
      QPainterPath path;
      path.arcMoveTo(box, start);
      path.arcTo(box, start, span);
      p_.drawPath(path);
      return;
    }
    // A huge circle: its boundary crosses the view only when a corner of the view lies outside it,
    // and then only within the angles under which the view's corners are seen from the centre.
    const QPointF corners[4] = {guard_.topLeft(), guard_.topRight(), guard_.bottomLeft(), guard_.bottomRight()};
    bool anyOutside = false;
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < 4; ++i) {
      const double ux = (corners[i].x() - c.x()) / rx, uy = (c.y() - corners[i].y()) / ry;
      anyOutside = anyOutside || ux * ux + uy * uy > 1.0;
      const double a = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
      if (i == 0) {
        lo = hi = a;
      } else {
        // Keep the angles on one side of the branch cut of the first one.
        double b = a;
        while (b - lo > 180.0) b -= 360.0;
        while (lo - b > 180.0) b += 360.0;
        lo = std::min(lo, b);
        hi = std::max(hi, b);
      }
    }
    if (!anyOutside) return;
    constexpr int kSteps = 256;
    QPointF prev;
    bool hasPrev = false;
    for (int k = 0; k <= kSteps; ++k) {
      const double a = lo + (hi - lo) * k / kSteps;
      double rel = std::fmod(a - start, 360.0);
      if (rel < 0.0) rel += 360.0;
      if (rel > span) {
        hasPrev = false;
        continue;
      }
      const double rad = a * std::numbers::pi / 180.0;
      const QPointF pt(c.x() + rx * std::cos(rad), c.y() - ry * std::sin(rad));
      if (hasPrev) Segment(prev, pt, guard_);
      prev = pt;
      hasPrev = true;
    }
  }

  void Draw(const Entity&, const SolidShape& s) {
    // The corners run 0, 1, 3, 2 around the outline; a triangle repeats its third corner.
    QPolygonF poly;
    for (int i : {0, 1, 3, 2}) {
      const QPointF d = Dev(s.corners[static_cast<std::size_t>(i)]);
      if (!Finite(d)) return;
      poly << d;
    }
    if (!poly.boundingRect().intersects(guard_)) return;
    bool near = true;
    for (const QPointF& d : poly) near = near && Inside(d, kSafeDevice);
    if (!near) poly = ClipPolygon(poly, guard_);
    if (poly.size() < 3) return;
    p_.setPen(Qt::NoPen);
    p_.setBrush(current_);
    p_.drawPolygon(poly);
  }

  const TextFace& Face(const QString& family) {
    if (!face_ || faceFamily_ != family) {
      face_ = &TextFaceOf(family);
      faceFamily_ = family;
    }
    return *face_;
  }

  // The face at a whole number of pixels, the size its font engine sets it at anyway. Each size keeps
  // its own engine and glyph images, so the texts of a page in a few heights do not evict each
  // other's glyphs at every repaint.
  const QFont& Sized(const TextFace& face, int pixels) {
    const auto key = qMakePair(static_cast<const void*>(&face), pixels);
    auto it = sized_.find(key);
    if (it == sized_.end()) {
      QFont font = face.font;
      font.setPixelSize(pixels);
      it = sized_.insert(key, font);
    }
    return *it;
  }

  // A text is placed by its face's design metrics (see text_metrics.h) and drawn at the nearest whole
  // pixel size under a painter scaled by what that size lacks, so that it has its design length on
  // every device: at a screen's few pixels the whole-pixel size alone is several per cent off.
  void Draw(const Entity&, const TextShape& t) {
    if (t.value.isEmpty()) return;
    const TextBox box = EstimateTextBox(t);
    double capPixels = t.height * t_.scaleY;
    if (!std::isfinite(capPixels) || capPixels < kMinTextPixels || capPixels > kMaxTextPixels) return;

    const bool twoPoints = t.hAlign == kAlignAligned || t.hAlign == kAlignFit;
    const Vec3& anchorPoint = t.UsesAlignmentPoint() && !twoPoints ? t.alignment : t.insertion;
    const QPointF anchor = Dev(anchorPoint);
    if (!Finite(anchor)) return;
    // Cull by the estimated box, generously: the estimate is only an estimate.
    const double reach = (box.advance * t_.scaleX + capPixels * box.heightScale * 2.0) * 1.5;
    if (!guard_.adjusted(-reach, -reach, reach, reach).contains(anchor)) return;

    const TextFace& face = Face(TextFamily(d_, t));
    double widthFactor = (t.widthFactor > 0.0 ? t.widthFactor : 1.0) * (t_.scaleX / t_.scaleY);
    double rotation = t.rotation;

    // Only texts placed by their end or middle need their measured length.
    const bool needsAdvance = twoPoints || t.hAlign == kAlignCenter || t.hAlign == kAlignMiddle || t.hAlign == kAlignRight;
    const double referenceAdvance = needsAdvance ? face.Advance(t.value) : 0.0;
    if (needsAdvance && referenceAdvance <= 0.0) return;
    double toDevice = capPixels / face.capHeight;  // device pixels per pixel of the reference size
    double advance = referenceAdvance * toDevice;

    if (twoPoints) {
      const QPointF end = Dev(t.alignment);
      const double length = std::hypot(end.x() - anchor.x(), end.y() - anchor.y());
      if (length > 0.0) {
        rotation = std::atan2(anchor.y() - end.y(), end.x() - anchor.x()) * 180.0 / std::numbers::pi;
        if (t.hAlign == kAlignFit) {
          widthFactor = length / advance;
        } else {
          // Aligned: the height follows the width, the width factor stays.
          capPixels *= length / (advance * widthFactor);
          if (capPixels < kMinTextPixels || capPixels > kMaxTextPixels) return;
          toDevice = capPixels / face.capHeight;
          advance = referenceAdvance * toDevice;
          widthFactor = length / advance;
        }
      }
    }

    double along = 0.0;  // from the anchor to the baseline's left end, in unscaled pixels
    double down = 0.0;   // from the anchor down to the baseline
    if (!twoPoints) {
      if (t.hAlign == kAlignCenter || t.hAlign == kAlignMiddle) along = -advance / 2.0;
      else if (t.hAlign == kAlignRight) along = -advance;
      const int v = t.hAlign == kAlignMiddle ? kAlignVMiddle : t.vAlign;
      if (v == kAlignBottom) down = (face.raise - face.metrics.descent()) * toDevice;
      else if (v == kAlignVMiddle) down = capPixels / 2.0;
      else if (v == kAlignTop) down = capPixels;
    }

    // The stretched glyphs are bounded on the device as their height is.
    const double stretchedPixels = capPixels * widthFactor;
    if (!std::isfinite(stretchedPixels) || stretchedPixels < kMinTextPixels || stretchedPixels > kMaxTextPixels) return;

    p_.save();
    p_.translate(anchor);
    if (rotation != 0.0) p_.rotate(-rotation);
    if (widthFactor != 1.0) p_.scale(widthFactor, 1.0);
    p_.translate(along, down - face.raise * toDevice);
    const double em = face.font.pixelSize() * toDevice;
    const int pixels = std::max(1, static_cast<int>(std::lround(em)));
    const QFont& font = Sized(face, pixels);
    p_.scale(em / pixels, em / pixels);
    if (widthFactor > kMaxGlyphStretch || widthFactor < 1.0 / kMaxGlyphStretch) {
      QPainterPath outline;
      outline.addText(QPointF(0.0, 0.0), font, t.value);
      p_.fillPath(outline, current_);
    } else {
      p_.setPen(current_);
      p_.setFont(font);
      p_.drawText(QPointF(0.0, 0.0), t.value);
    }
    p_.restore();
  }

  QPainter& p_;
  const Drawing& d_;
  const ViewTransform& t_;
  const RenderOptions& o_;
  QRectF visible_;
  QRectF guard_;
  QHash<QString, const Layer*> layers_;
  QColor current_;
  const TextFace* face_ = nullptr;
  QString faceFamily_;
  QHash<QPair<const void*, int>, QFont> sized_;
};

}  // namespace

ViewTransform StretchTransform(const Extents& e, const QRectF& target) {
  ViewTransform t;
  const double w = e.Width(), h = e.Height();
  t.scaleX = w > 0.0 ? target.width() / w : 1.0;
  t.scaleY = h > 0.0 ? target.height() / h : 1.0;
  if (w <= 0.0) t.scaleX = t.scaleY;
  if (h <= 0.0) t.scaleY = t.scaleX;
  t.offsetX = target.left() - e.Left * t.scaleX;
  t.offsetY = target.top() + e.Top * t.scaleY;
  return t;
}

void RenderDrawing(QPainter& painter, const Drawing& drawing, const ViewTransform& transform,
                   const RenderOptions& options) {
  Painter(painter, drawing, transform, options).Run();
}

void RenderDrawingInto(QPainter& painter, const Drawing& drawing, const QRectF& target,
                       const RenderOptions& options) {
  const auto extents = drawing.ComputeExtents();
  if (!extents) return;
  RenderDrawing(painter, drawing, StretchTransform(*extents, target), options);
}

}  // namespace cad
