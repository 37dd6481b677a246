#pragma once
// An A4 portrait sheet in millimetres on which a book page is ruled and lettered: rules on the
// layer "FORM", fixed captions on "LABEL", each placeholder on a layer of its own. The extents are
// always exactly the sheet: an outline of it lies on the switched-off layer "SHEET", and everything
// else is kept well inside, so fitting and 1:1 printing see a whole sheet however the page is filled.

#include "platform/cad/drawing.h"

#include <QString>

#include <vector>

namespace page_templates {

inline constexpr double kSheetWidth = 210.0;
inline constexpr double kSheetHeight = 297.0;

inline const QString kSheetLayer = QStringLiteral("SHEET");
inline const QString kFormLayer = QStringLiteral("FORM");
inline const QString kLabelLayer = QStringLiteral("LABEL");

// The faces of the official forms: titles and captions in the one, entries in the other.
enum class Face { Gulim, Dotum };

// Rule weights in millimetres on paper.
enum class Pen { Thin, Thick };

struct TextLook {
  double height = 3.0;
  Face face = Face::Dotum;
  std::uint8_t hAlign = cad::kAlignCenter;
};

class FormSheet {
 public:
  FormSheet();

  void Rule(double x1, double y1, double x2, double y2, Pen pen = Pen::Thin);
  void HRule(double y, double left, double right, Pen pen = Pen::Thin) { Rule(left, y, right, y, pen); }
  void VRule(double x, double bottom, double top, Pen pen = Pen::Thin) { Rule(x, bottom, x, top, pen); }
  void Frame(double left, double bottom, double right, double top, Pen pen = Pen::Thick);

  // One line of text whose anchor is (x, y): the vertical middle of its capitals, and horizontally
  // the point that the look's alignment names.
  void Label(const QString& text, double x, double y, const TextLook& look = {});
  // A caption written downwards, one character to a line, as forms name a block in a narrow column.
  void Column(const QString& text, double x, double y, double pitch, const TextLook& look = {});
  // The one text on `layer` that the page builders replace.
  void Placeholder(const QString& layer, const QString& text, double x, double y, const TextLook& look = {});

  cad::Drawing Take() { return std::move(drawing_); }

 private:
  void AddPolyline(std::vector<cad::Vec3> vertices, bool closed, Pen pen);
  void AddText(const QString& layer, const QString& text, double x, double y, const TextLook& look);

  cad::Drawing drawing_;
  int gulim_ = -1;
  int dotum_ = -1;
};

// Lines of a ruled table: `edges` from the first to the last, in millimetres.
using Edges = std::vector<double>;

// Rules a block: its outline thick, every inner edge thin, across the whole block.
void RuleGrid(FormSheet& sheet, const Edges& xs, const Edges& ys);

}  // namespace page_templates
