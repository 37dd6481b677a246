#pragma once
// The cells of a book page's tables as the page's template rules them. A value wider than its cell
// would run over a rule into the next column, so it is set narrower, about the point the page places
// it by and at its height, until it stands clear of the rules; a value that fits is set as it is.

#include <vector>

namespace cad {
class Drawing;
}

namespace app {

class TableRules {
 public:
  // What a value keeps clear of a rule's edge, in millimetres.
  static constexpr double kGap = 0.3;

  // The vertical rules of the page: its lines and the vertical segments of its polylines.
  explicit TableRules(const cad::Drawing& page);

  // The width factor, at most 1, with which a text `advance` long at factor 1, anchored at (x, y) by
  // the horizontal alignment `hAlign` (DXF codes: 0 left, 1 centre, 2 right), stands kGap clear of
  // the nearest rules on either side that run past y. 1 when it fits or when no rule bounds it.
  double WidthFactorToFit(double advance, double x, double y, int hAlign) const;

 private:
  struct Rule {
    double x, bottom, top, halfWidth;
  };
  std::vector<Rule> rules_;
};

}  // namespace app
