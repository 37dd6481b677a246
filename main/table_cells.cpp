#include "main/table_cells.h"

#include "platform/cad/drawing.h"
#include "platform/cad/text_metrics.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <variant>

namespace app {

TextLine LineOfText(const cad::TextFace& face, double height, double middle) {
  const cad::LineReach reach = cad::TextLineReach(face, height);
  return {middle, middle - reach.below, middle + reach.above};
}

TextLine LineOfText(const QString& family, double height, double middle) {
  return LineOfText(cad::TextFaceOf(family), height, middle);
}

TableRules::TableRules(const cad::Drawing& page, const QStringList& placeholderLayers) {
  auto add = [this](const cad::Vec3& a, const cad::Vec3& b, double width) {
    if (a.x != b.x || a.y == b.y) return;
    rules_.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), width / 2.0});
  };
  std::set<QString> placeholdersToSkip(placeholderLayers.begin(), placeholderLayers.end());
  // A text on a layer switched off or frozen is never printed.
  std::vector<QString> hidden;
  for (const cad::Layer& l : page.Layers()) {
    if (l.frozen || l.color < 0) hidden.push_back(l.name);
  }
  for (const cad::Entity& e : page.Entities()) {
    if (const auto* line = std::get_if<cad::LineShape>(&e.shape)) {
      add(line->start, line->end, 0.0);
    } else if (const auto* poly = std::get_if<cad::PolylineShape>(&e.shape)) {
      const auto& v = poly->vertices;
      for (std::size_t i = 0; i + 1 < v.size(); ++i) add(v[i], v[i + 1], poly->width);
      if (poly->closed && v.size() > 2) add(v.back(), v.front(), poly->width);
    } else if (const auto* text = std::get_if<cad::TextShape>(&e.shape)) {
      // The first text of a placeholder layer is the one written; any other stays as the form has it.
      if (placeholdersToSkip.erase(e.layer) > 0) continue;
      if (std::find(hidden.begin(), hidden.end(), e.layer) != hidden.end()) continue;
      if (const auto ink = cad::TextInk(page, *text)) {
        formTexts_.push_back({ink->Left, ink->Right, ink->Bottom, ink->Top});
      }
    }
  }
  // A page asks for the room about every one of its values: in x order, the search walks out from the
  // anchor and stops as soon as no rule further out can be nearer.
  std::sort(rules_.begin(), rules_.end(), [](const Rule& a, const Rule& b) { return a.x < b.x; });
  for (const Rule& r : rules_) widestHalf_ = std::max(widestHalf_, r.halfWidth);
  // From the lowest up: a value meets only the texts below its line's top.
  std::sort(formTexts_.begin(), formTexts_.end(), [](const Ink& a, const Ink& b) { return a.bottom < b.bottom; });
}

double TableRules::RoomAbout(double x, const TextLine& line, int hAlign) const {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // The room from the anchor to the nearest edge on either side, less the gap. Whatever reaches the
  // anchor itself bounds both sides, and leaves no room.
  double left = kNone, right = kNone;
  const auto spans = [&line](const Rule& r) { return line.middle >= r.bottom && line.middle <= r.top; };
  const auto above = std::upper_bound(rules_.begin(), rules_.end(), x,
                                      [](double at, const Rule& r) { return at < r.x; });
  for (auto it = above; it != rules_.end() && it->x - widestHalf_ - kGap - x < right; ++it) {
    if (!spans(*it)) continue;
    right = std::min(right, it->x - it->halfWidth - kGap - x);
    if (it->x - it->halfWidth <= x) left = std::min(left, x - it->x - it->halfWidth - kGap);
  }
  for (auto it = std::make_reverse_iterator(above); it != rules_.rend() && x - it->x - widestHalf_ - kGap < left;
       ++it) {
    if (!spans(*it)) continue;
    left = std::min(left, x - it->x - it->halfWidth - kGap);
    if (it->x + it->halfWidth >= x) right = std::min(right, it->x - it->halfWidth - kGap - x);
  }
  // The form's texts on the line: a page has a few dozen, mostly on lines of their own.
  for (auto it = formTexts_.begin(); it != formTexts_.end() && it->bottom < line.top; ++it) {
    const Ink& ink = *it;
    if (ink.top <= line.bottom) continue;
    if (ink.right >= x) right = std::min(right, ink.left - kGap - x);
    if (ink.left <= x) left = std::min(left, x - ink.right - kGap);
  }
  switch (hAlign) {
    case cad::kAlignLeft: return right;
    case cad::kAlignCenter:
    case cad::kAlignMiddle: return 2.0 * std::min(left, right);
    case cad::kAlignRight: return left;
    default: return kNone;
  }
}

TextFit TableRules::FitToRoom(double advance, double x, const TextLine& line, int hAlign, double designFactor) const {
  const double room = RoomAbout(x, line, hAlign);
  // Fits as it is; or has no room at all, for an anchor on or beside a rule: set as it is.
  if (!(advance * designFactor > room) || !(room > 0.0)) return {designFactor, 1.0};
  const double factor = room / advance;
  const double least = std::min(kLeastWidthFactor, designFactor);
  if (factor >= least) return {factor, 1.0};
  // Narrower would not be read: as narrow as can be read, and lower to fill the room.
  return {least, factor / least};
}

cad::TextShape FittedText(const TableRules& cells, const cad::Drawing& page, const cad::TextShape& text) {
  if (text.rotation != 0.0f || text.value.isEmpty()) return text;
  // A factor of none is drawn as 1, and so it is measured.
  const double design = text.widthFactor > 0.0 ? text.widthFactor : 1.0;
  const QString family = cad::TextFamily(page, text);
  const bool byAlignmentPoint = text.UsesAlignmentPoint();
  const cad::Vec3& anchor = byAlignmentPoint ? text.alignment : text.insertion;
  // A rule bounds the text where it runs past the middle of its capitals: a baseline or a top may sit
  // on a horizontal rule, where a vertical one ends or begins, and would then find it or miss it by
  // chance. The shipped pages anchor every text at that middle already.
  const double raise = cad::CapitalsMiddleAboveAnchor(family, text);
  const double middle = anchor.y + raise;
  const double advance = cad::TextAdvance(family, text.height, text.value);
  const TextFit fit = cells.FitToRoom(advance, anchor.x, LineOfText(family, text.height, middle), text.hAlign, design);

  cad::TextShape set = text;
  set.widthFactor = fit.widthFactor;
  if (fit.heightScale != 1.0) {
    set.height = text.height * fit.heightScale;
    // Lower about the middle of its capitals, wherever its alignment anchors it.
    cad::Vec3& moved = byAlignmentPoint ? set.alignment : set.insertion;
    moved.y = middle - raise * fit.heightScale;
  }
  // Its insertion point follows its length, as after any change of its text.
  cad::PlaceText(set);
  return set;
}

}  // namespace app
