#include "main/table_cells.h"

#include "platform/cad/drawing.h"
#include "platform/cad/text_metrics.h"

#include <algorithm>
#include <iterator>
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
  // A page asks for the room about every one of its values: in x order, the search walks out from the
  // anchor and stops as soon as no rule further out can be nearer.
  std::sort(rules_.begin(), rules_.end(), [](const Rule& a, const Rule& b) { return a.x < b.x; });
  for (const Rule& r : rules_) widestHalf_ = std::max(widestHalf_, r.halfWidth);
}

double TableRules::RoomAbout(double x, double y, int hAlign) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // The room from the anchor to the nearest rule's edge on either side, less the gap.
  double left = kNone, right = kNone;
  const auto spans = [y](const Rule& r) { return y >= r.bottom && y <= r.top; };
  const auto above = std::upper_bound(rules_.begin(), rules_.end(), x,
                                      [](double at, const Rule& r) { return at < r.x; });
  for (auto it = above; it != rules_.end() && it->x - widestHalf_ - kGap - x < right; ++it) {
    if (spans(*it)) right = std::min(right, it->x - it->halfWidth - kGap - x);
  }
  for (auto it = std::make_reverse_iterator(above); it != rules_.rend() && x - it->x - widestHalf_ - kGap < left;
       ++it) {
    if (it->x < x && spans(*it)) left = std::min(left, x - it->x - it->halfWidth - kGap);
  }
  switch (hAlign) {
    case cad::kAlignLeft: return right;
    case cad::kAlignCenter:
    case cad::kAlignMiddle: return 2.0 * std::min(left, right);
    case cad::kAlignRight: return left;
    default: return kNone;
  }
}

double TableRules::WidthFactorToFit(double advance, double x, double y, int hAlign) const {
  const double room = RoomAbout(x, y, hAlign);
  if (!(advance > room)) return 1.0;
  const double factor = room / advance;
  // Too little room to be read in, or none at all for an anchor on or beyond a rule: left whole.
  if (!(factor >= kLeastWidthFactor)) return 1.0;
  return factor;
}

double FittedWidthFactor(const TableRules& cells, const cad::Drawing& page, const cad::TextShape& text,
                         double designFactor) {
  if (text.rotation != 0.0f || text.value.isEmpty()) return designFactor;
  // A factor of none is drawn as 1, and so it is measured.
  const double design = designFactor > 0.0 ? designFactor : 1.0;
  const cad::Vec3& anchor = text.UsesAlignmentPoint() ? text.alignment : text.insertion;
  // A rule bounds the text where it runs past the middle of its capitals: a baseline or a top may sit
  // on a horizontal rule, where a vertical one ends or begins, and would then find it or miss it by
  // chance. The shipped pages anchor every text at that middle already.
  double middle = anchor.y;
  if (text.hAlign != cad::kAlignMiddle) {
    if (text.vAlign == cad::kAlignBaseline || text.vAlign == cad::kAlignBottom) middle += text.height / 2.0;
    else if (text.vAlign == cad::kAlignTop) middle -= text.height / 2.0;
  }
  const double advance = cad::TextAdvance(cad::TextFamily(page, text), text.height, text.value) * design;
  return design * cells.WidthFactorToFit(advance, anchor.x, middle, text.hAlign);
}

}  // namespace app
