#pragma once
// The cells of a book page as the page's template rules and letters them: the cells of its tables and
// those of its header and cover, into which the placeholders are written. A text wider than its cell
// would run over a rule into the next column, or over a caption the form prints in the same cell, so
// it is set narrower, about the point the page places it by and at its height, until it stands clear
// of them; below the least readable width it is set lower as well. A text that fits is set as it is.

#include <QString>
#include <QStringList>

#include <vector>

namespace cad {
class Drawing;
struct TextFace;
struct TextShape;
}  // namespace cad

namespace app {

// Where a text stands across the page.
struct TextLine {
  double middle = 0.0;  // of its capitals: the rules that run past it bound the text
  double bottom = 0.0;  // and top: the lowest and highest its ink can reach; the form's texts whose
  double top = 0.0;     // ink lies within this band bound the text
};

// The line of a text set in `family` (or that face) with capitals `height` high whose middle is at
// `middle`.
TextLine LineOfText(const QString& family, double height, double middle);
TextLine LineOfText(const cad::TextFace& face, double height, double middle);

// How a text is set to fit its cell: narrower by `widthFactor` and, where even the least readable
// factor is too wide, lower by `heightScale` too, about the middle of its capitals.
struct TextFit {
  double widthFactor = 1.0;
  double heightScale = 1.0;
};

class TableRules {
 public:
  // What a text keeps clear of a rule's edge or of the ink of a text of the form, in millimetres.
  static constexpr double kGap = 0.3;
  // Narrower than this, glyphs lose their shape: a text that needs less is made lower as well.
  static constexpr double kLeastWidthFactor = 0.4;

  // The vertical rules of the page (its lines and the vertical segments of its polylines) and the ink
  // of the form's own texts: every text of the page but its placeholders, the first text of each
  // layer of `placeholderLayers`, whose texts are the ones written and fitted.
  explicit TableRules(const cad::Drawing& page, const QStringList& placeholderLayers = {});

  // The room, less the gap, that a text anchored at x by the horizontal alignment `hAlign` (DXF codes:
  // 0 left, 1 centre, 2 right, 4 middle) has on its line between the nearest rules that run past its
  // middle and the nearest texts of the form whose ink meets its band, on either side: twice the
  // nearer side's for a centred text. Infinite where nothing bounds it; zero or less for an anchor on
  // or beside a rule or a text of the form; infinite for the alignments fitted between two points.
  double RoomAbout(double x, const TextLine& line, int hAlign) const;

  // How a text `advance` long at factor 1, anchored as above, is set to stand kGap clear of them. Its
  // width factor is `designFactor` (the factor its page gives it) where it fits at that, and narrower
  // where it does not, down to kLeastWidthFactor (or the design factor, when that is narrower); a text
  // that would need less keeps that factor and is made lower in the same proportion, to fill the room
  // exactly. A text without room (an anchor on or beside a rule or a text of the form) is set as it is.
  TextFit FitToRoom(double advance, double x, const TextLine& line, int hAlign, double designFactor = 1.0) const;

 private:
  struct Rule {
    double x, bottom, top, halfWidth;
  };
  struct Ink {
    double left, right, bottom, top;
  };
  std::vector<Rule> rules_;  // by x
  double widestHalf_ = 0.0;
  std::vector<Ink> formTexts_;  // by bottom
};

// `text` of `page`, whose width factor is the one its page gives it, set to fit its cell (measured in
// its own face at its height): narrowed, and made lower where it must, about its anchor across and the
// middle of its capitals upwards, whatever its vertical alignment; its insertion point follows. A
// rotated text has no cell across the page to fit, and is set as it is.
cad::TextShape FittedText(const TableRules& cells, const cad::Drawing& page, const cad::TextShape& text);

}  // namespace app
