/*
 * Keeps a drawing's layers, styles and entities with a revision counter, and derives boxes from
 * the shapes. Additions, non-empty removals and calls handing out a mutable reference raise the
 * counter. Text geometry rests on an estimated advance, not a font, so it works without a display.
 * EstimateTextBox is where a text's baseline is derived: PlaceText moves the insertion point with
 * it, and EntityExtents turns it into a rectangle.
 */
#include "platform/cad/drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {
namespace {

// An em is this many cap heights in the Korean faces the texts are drawn in.
constexpr double kEmPerCapHeight = 1.38;
// Descent below and ascent above the baseline, in cap heights; they bound a text's box and lift
// the baseline of bottom-aligned texts off the anchor.
constexpr double kDescentPerCapHeight = 0.3;
constexpr double kAscentPerCapHeight = 1.15;

// High surrogates count as wide and low ones are skipped below, so a character outside the basic
// plane counts one em.
bool IsWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xD800 && c <= 0xDBFF);
}

// E.g. "AB가" at height 2: (0.6 + 0.6 + 1.0) * 2 * 1.38 = 6.072 drawing units.
double EstimatedAdvance(const QString& value, double height) {
  double ems = 0.0;
  for (QChar c : value) {
    if (c.isLowSurrogate()) continue;
    ems += IsWide(c.unicode()) ? 1.0 : 0.6;
  }
  return ems * height * kEmPerCapHeight;
}

class Box {
 public:
  void Add(double x, double y) {
    // Non-finite coordinates are dropped so they cannot spoil the box; if every point is dropped,
    // Result gives nullopt.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any_) {
      e_ = {x, y, x, y};
      any_ = true;
      return;
    }
    e_.Left = std::min(e_.Left, x);
    e_.Right = std::max(e_.Right, x);
    e_.Bottom = std::min(e_.Bottom, y);
    e_.Top = std::max(e_.Top, y);
  }
  void Add(const Vec3& p) { Add(p.x, p.y); }
  void Add(const Extents& e) {
    Add(e.Left, e.Bottom);
    Add(e.Right, e.Top);
  }
  std::optional<Extents> Result() const { return any_ ? std::optional<Extents>(e_) : std::nullopt; }

 private:
  Extents e_;
  bool any_ = false;
};

bool AngleInArc(double a, double start, double end) {
  auto norm = [](double v) {
    v = std::fmod(v, 360.0);
    return v < 0 ? v + 360.0 : v;
  };
  const double s = norm(start);
  // Equal start and end mean a full circle. Angles run counter-clockwise from the start: start 350
  // and end 10 give span 20, and 0 lies 10 into it.
  const double span = norm(end - start) == 0.0 ? 360.0 : norm(end - start);
  return norm(a - s) <= span;
}

}  // namespace

Drawing::Drawing() { layers_.push_back(Layer{QStringLiteral("0")}); }

int Drawing::FindLayer(QStringView name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Layer& Drawing::LayerByName(const QString& name) {
  const int i = FindLayer(name);
  if (i >= 0) return layers_[static_cast<std::size_t>(i)];
  return layers_[static_cast<std::size_t>(AddLayer(Layer{name}))];
}

Layer& Drawing::LayerAt(int index) {
  // Raised before handing out a mutable reference because the caller may change the layer; at()
  // throws std::out_of_range for a bad index.
  ++revision_;
  return layers_.at(static_cast<std::size_t>(index));
}

int Drawing::AddLayer(Layer layer) {
  ++revision_;
  layers_.push_back(std::move(layer));
  return static_cast<int>(layers_.size()) - 1;
}

int Drawing::AddStyle(TextStyle style) {
  ++revision_;
  styles_.push_back(std::move(style));
  return static_cast<int>(styles_.size()) - 1;
}

void Drawing::AddEntity(Entity entity) {
  ++revision_;
  entities_.push_back(std::move(entity));
}

Entity& Drawing::EntityAt(std::size_t index) {
  ++revision_;
  return entities_.at(index);
}

std::optional<Extents> Drawing::ComputeExtents() const {
  Box box;
  for (const Entity& e : entities_) {
    if (auto ex = EntityExtents(e)) box.Add(*ex);
  }
  return box.Result();
}

TextBox EstimateTextBox(const TextShape& t) {
  const double h = t.height;
  const double estimated = EstimatedAdvance(t.value, h) * t.widthFactor;
  TextBox box{t.insertion, estimated, t.rotation, 1.0};
  // Aligned and fitted texts run from the insertion point to the alignment point, so that segment
  // sets length and angle and the rotation is ignored. Aligned ones also scale their height: an
  // estimate of 10 over a 20-unit segment gives heightScale 2. Coincident points keep the
  // estimate.
  if (t.hAlign == kAlignAligned || t.hAlign == kAlignFit) {
    const double dx = t.alignment.x - t.insertion.x;
    const double dy = t.alignment.y - t.insertion.y;
    const double length = std::hypot(dx, dy);
    if (length > 0.0) {
      box.advance = length;
      box.angleDeg = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
      if (t.hAlign == kAlignAligned && estimated > 0.0) box.heightScale = length / estimated;
    }
    return box;
  }
  if (!t.UsesAlignmentPoint()) return box;

  double along = 0.0;  // offset of the baseline's left end from the anchor, along the baseline
  double across = 0.0;  // and perpendicular to it
  switch (t.hAlign) {
    case kAlignCenter:
    case kAlignMiddle: along = -estimated / 2.0; break;
    case kAlignRight: along = -estimated; break;
    default: break;
  }
  // Middle centres on the cap height whatever vAlign says; bottom puts the baseline one descent
  // above the anchor, top one cap height below it.
  if (t.hAlign == kAlignMiddle) {
    across = -h / 2.0;
  } else {
    switch (t.vAlign) {
      case kAlignBottom: across = kDescentPerCapHeight * h; break;
      case kAlignVMiddle: across = -h / 2.0; break;
      case kAlignTop: across = -h; break;
      default: break;
    }
  }
  // The offsets are rotated into the drawing and added to the anchor: right-aligned with advance 6
  // and rotation 90 moves the origin 6 below the anchor.
  const double a = t.rotation * std::numbers::pi / 180.0;
  box.origin = {t.alignment.x + along * std::cos(a) - across * std::sin(a),
                t.alignment.y + along * std::sin(a) + across * std::cos(a), t.alignment.z};
  return box;
}

void PlaceText(TextShape& text) {
  // Aligned and fitted texts keep their insertion point as one end of their segment.
  if (!text.UsesAlignmentPoint() || text.hAlign == kAlignAligned || text.hAlign == kAlignFit) return;
  text.insertion = EstimateTextBox(text).origin;
}

std::optional<Extents> EntityExtents(const Entity& entity) {
  Box box;
  std::visit(
      [&box](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, PointShape>) {
          box.Add(s.at);
        } else if constexpr (std::is_same_v<T, LineShape>) {
          box.Add(s.start);
          box.Add(s.end);
        } else if constexpr (std::is_same_v<T, PolylineShape>) {
          // Each vertex widens to a square of the line's width; the closing segment adds no new
          // points.
          const double half = s.width / 2.0;
          for (const Vec3& v : s.vertices) {
            box.Add(v.x - half, v.y - half);
            box.Add(v.x + half, v.y + half);
          }
        } else if constexpr (std::is_same_v<T, CircleShape>) {
          box.Add(s.center.x - s.radius, s.center.y - s.radius);
          box.Add(s.center.x + s.radius, s.center.y + s.radius);
        } else if constexpr (std::is_same_v<T, ArcShape>) {
          const double a1 = s.startAngle * std::numbers::pi / 180.0;
          const double a2 = s.endAngle * std::numbers::pi / 180.0;
          box.Add(s.center.x + s.radius * std::cos(a1), s.center.y + s.radius * std::sin(a1));
          box.Add(s.center.x + s.radius * std::cos(a2), s.center.y + s.radius * std::sin(a2));
          // Besides the ends, each axis direction the arc passes adds its extreme point; rounding
          // turns cos and sin of multiples of 90 degrees into exact 0 and ±1.
          for (int q = 0; q < 4; ++q) {
            if (!AngleInArc(q * 90.0, s.startAngle, s.endAngle)) continue;
            const double a = q * std::numbers::pi / 2.0;
            box.Add(s.center.x + s.radius * std::round(std::cos(a)), s.center.y + s.radius * std::round(std::sin(a)));
          }
        } else if constexpr (std::is_same_v<T, SolidShape>) {
          for (const Vec3& c : s.corners) box.Add(c);
        } else if constexpr (std::is_same_v<T, TextShape>) {
          const TextBox tb = EstimateTextBox(s);
          const double h = s.height * tb.heightScale;
          const double a = tb.angleDeg * std::numbers::pi / 180.0;
          const double ca = std::cos(a), sa = std::sin(a);
          // The four corners run from one descent below to one ascent above the baseline over the
          // full advance, with the height scaled.
          for (double along : {0.0, tb.advance}) {
            for (double across : {-kDescentPerCapHeight * h, kAscentPerCapHeight * h}) {
              box.Add(tb.origin.x + along * ca - across * sa, tb.origin.y + along * sa + across * ca);
            }
          }
        }
      },
      entity.shape);
  return box.Result();
}

}  // namespace cad
