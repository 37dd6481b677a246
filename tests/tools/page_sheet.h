#pragma once
// Reading a page template as the program does, and looking at it as a reader of the printed page
// would: where the ink of a text lies with the face it is drawn in, and which rules run around it.

#include "platform/cad/drawing.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace test {

// The template of that name beside the executable, through the program's own template reader.
std::unique_ptr<cad::Drawing> ReadPageTemplate(const QString& fileName);

// "B000", "B001", ... "B015" for ("B", 0, 15).
QStringList LayerRange(const QString& prefix, int first, int last);

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// The ink of a text in millimetres on the sheet: measured with the face its style names, placed as
// the renderer places it, on screen and on paper.
Box InkOf(const cad::Drawing& drawing, const cad::TextShape& text);

// A ruled line of the form, from the polylines of the layer "FORM".
struct Rule {
  cad::Vec3 a, b;
  double width = 0;
};
std::vector<Rule> RulesOf(const cad::Drawing& drawing);

// Why the box is not a clean cell entry: a rule running within `clearance` of its ink, or (when
// `enclosed`) a side without a rule around it. Empty when all is well.
QString CellFault(const std::vector<Rule>& rules, const Box& ink, bool enclosed, double clearance = 0.25);

// A text placed as the page builders place theirs: `value` anchored at (x, y) with the alignment,
// vertically in the middle, in the style of the face named.
cad::TextShape PageText(const cad::Drawing& drawing, const QString& value, double x, double y, double height,
                        std::uint8_t hAlign, const QString& face);

QString Describe(const Box& box);

}  // namespace test
