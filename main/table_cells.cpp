#include "main/table_cells.h"

#include "main/book_page_build.h"
#include "platform/cad/drawing.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace app {

TableRules::TableRules(const cad::Drawing& page) {
  auto add = [this](const cad::Vec3& a, const cad::Vec3& b, double width) {
    if (a.x != b.x || a.y == b.y) return;
    rules_.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), width / 2.0});
  };
  for (const cad::Entity& e : page.Entities()) {
    if (const auto* line = std::get_if<cad::LineShape>(&e.shape)) {
      add(line->start, line->end, 0.0);
    } else if (const auto* poly = std::get_if<cad::PolylineShape>(&e.shape)) {
      const auto& v = poly->vertices;
      for (std::size_t i = 0; i + 1 < v.size(); ++i) add(v[i], v[i + 1], poly->width);
      if (poly->closed && v.size() > 2) add(v.back(), v.front(), poly->width);
    }
  }
}

double TableRules::WidthFactorToFit(double advance, double x, double y, int hAlign) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // The room from the anchor to the nearest rule's edge on either side, less the gap.
  double left = kNone, right = kNone;
  for (const Rule& r : rules_) {
    if (y < r.bottom || y > r.top) continue;
    if (r.x < x) left = std::min(left, x - r.x - r.halfWidth - kGap);
    else if (r.x > x) right = std::min(right, r.x - r.halfWidth - kGap - x);
  }
  double room = kNone;
  if (hAlign == kHAlignCentre) room = 2.0 * std::min(left, right);
  else if (hAlign == kHAlignRight) room = left;
  else if (hAlign == 0) room = right;
  // An anchor on or beyond a rule leaves no room to fit into; such a value is left as it is.
  if (!(advance > room) || room <= 0.0) return 1.0;
  return room / advance;
}

}  // namespace app
