#pragma once
// The cells of a book page as the page's template rules them: the cells of its tables and those of its
// header and cover, into which the placeholders are written. A text wider than its cell would run over
// a rule into the next column, so it is set narrower, about the point the page places it by and at its
// height, until it stands clear of the rules; a text that fits is set as it is.

#include <vector>

namespace cad {
class Drawing;
struct TextShape;
}  // namespace cad

namespace app {

class TableRules {
 public:
  // What a text keeps clear of a rule's edge, in millimetres.
  static constexpr double kGap = 0.3;
  // Narrower than this, glyphs lose their shape. Needing it means the text's anchor stands just
  // beside a rule rather than in a cell, so the text is better left whole than squeezed unreadable.
  static constexpr double kLeastWidthFactor = 0.4;

  // The vertical rules of the page: its lines and the vertical segments of its polylines.
  explicit TableRules(const cad::Drawing& page);

  // The room, less the gap, that a text anchored at (x, y) by the horizontal alignment `hAlign` (DXF
  // codes: 0 left, 1 centre, 2 right, 4 middle) has between the nearest rules on either side that run
  // past y: twice the nearer side's for a centred text. Infinite where no rule bounds it; zero or less
  // for an anchor on or beyond a rule; infinite for the alignments fitted between two points.
  double RoomAbout(double x, double y, int hAlign) const;

  // The width factor, at most 1, with which a text `advance` long at factor 1, anchored as above,
  // stands kGap clear of those rules. 1 when it fits, when no rule bounds it, and when it would need
  // less than kLeastWidthFactor.
  double WidthFactorToFit(double advance, double x, double y, int hAlign) const;

 private:
  struct Rule {
    double x, bottom, top, halfWidth;
  };
  std::vector<Rule> rules_;  // by x
  double widestHalf_ = 0.0;
};

// The width factor for `text` of `page`, measured in its own face at its height: `designFactor` (the
// factor its page gives it) when it fits its cell at that factor, narrower when it does not. A rotated
// text has no cell across the page to fit, so it keeps `designFactor`.
double FittedWidthFactor(const TableRules& cells, const cad::Drawing& page, const cad::TextShape& text,
                         double designFactor);

}  // namespace app
