/*
 * Builds a cad::Drawing of an A4 form. The constructor sets up the sheet, form and label layers,
 * the Gulim and Dotum styles, and the sheet outline that alone fixes the extents. Later calls add
 * rules as polylines with width on the form layer, and texts either on the label layer or on a
 * placeholder layer of their own. Every text is positioned by cad::PlaceText when it is added.
 */
#include "tools/page_templates/form_sheet.h"

#include <cstddef>

namespace page_templates {
namespace {

// Rules are polylines of constant width, so that they print with the weight of a printed form
// rather than as hairlines of the printer's resolution.
constexpr double kThinWidth = 0.12;
constexpr double kThickWidth = 0.4;

double WidthOf(Pen pen) { return pen == Pen::Thick ? kThickWidth : kThinWidth; }

cad::TextStyle StyleFor(const char* name, const QString& face) {
  cad::TextStyle style;
  style.name = QString::fromLatin1(name);
  style.fontName = face;
  style.primaryFont = face;
  return style;
}

}  // namespace

FormSheet::FormSheet() {
  // A negative colour switches the layer off, so the outline still sets the extents but is never
  // drawn or printed.
  cad::Layer sheet{kSheetLayer, -cad::kColorBlack};  // off: it gives the extents and is never drawn
  drawing_.AddLayer(sheet);
  drawing_.AddLayer(cad::Layer{kFormLayer});
  drawing_.AddLayer(cad::Layer{kLabelLayer});
  // The style indices AddText chooses between by the look's face.
  gulim_ = drawing_.AddStyle(StyleFor("GULIM", QStringLiteral("굴림")));
  dotum_ = drawing_.AddStyle(StyleFor("DOTUM", QStringLiteral("돋움")));

  cad::PolylineShape outline;
  outline.vertices = {{0.0, 0.0, 0.0}, {kSheetWidth, 0.0, 0.0}, {kSheetWidth, kSheetHeight, 0.0},
                      {0.0, kSheetHeight, 0.0}};
  outline.closed = true;
  cad::Entity e;
  e.shape = std::move(outline);
  e.layer = kSheetLayer;
  drawing_.AddEntity(std::move(e));
}

void FormSheet::Rule(double x1, double y1, double x2, double y2, Pen pen) {
  AddPolyline({{x1, y1, 0.0}, {x2, y2, 0.0}}, false, pen);
}

void FormSheet::Frame(double left, double bottom, double right, double top, Pen pen) {
  AddPolyline({{left, bottom, 0.0}, {right, bottom, 0.0}, {right, top, 0.0}, {left, top, 0.0}}, true, pen);
}

void FormSheet::AddPolyline(std::vector<cad::Vec3> vertices, bool closed, Pen pen) {
  cad::PolylineShape line;
  line.vertices = std::move(vertices);
  line.closed = closed;
  line.width = WidthOf(pen);
  cad::Entity e;
  e.shape = std::move(line);
  e.layer = kFormLayer;
  drawing_.AddEntity(std::move(e));
}

void FormSheet::Label(const QString& text, double x, double y, const TextLook& look) {
  AddText(kLabelLayer, text, x, y, look);
}

void FormSheet::Column(const QString& text, double x, double y, double pitch, const TextLook& look) {
  // The characters are centred on y, one per pitch downwards. For example, three characters with
  // pitch 5 at y 100 land at 105, 100 and 95.
  double at = y + pitch * (static_cast<double>(text.size()) - 1.0) / 2.0;
  for (QChar c : text) {
    AddText(kLabelLayer, QString(c), x, at, look);
    at -= pitch;
  }
}

void FormSheet::Placeholder(const QString& layer, const QString& text, double x, double y, const TextLook& look) {
  drawing_.LayerByName(layer);
  AddText(layer, text, x, y, look);
}

void FormSheet::AddText(const QString& layer, const QString& text, double x, double y, const TextLook& look) {
  cad::TextShape t;
  t.value = text;
  t.height = look.height;
  t.hAlign = look.hAlign;
  // The vertical alignment is always middle, so y is the text's centre line; only the horizontal
  // alignment comes from the look.
  t.vAlign = cad::kAlignVMiddle;
  t.alignment = {x, y, 0.0};
  t.style = look.face == Face::Gulim ? gulim_ : dotum_;
  // A CAD program shows the text at its insertion point until it regenerates it; put it where the
  // alignment places it.
  cad::PlaceText(t);
  cad::Entity e;
  e.shape = std::move(t);
  e.layer = layer;
  drawing_.AddEntity(std::move(e));
}

void RuleGrid(FormSheet& sheet, const Edges& xs, const Edges& ys) {
  // Fewer than two edges on either axis leave no cell to rule.
  if (xs.size() < 2 || ys.size() < 2) return;
  const double left = xs.front(), right = xs.back();
  const double top = ys.front(), bottom = ys.back();
  // Only the inner edges get rules, because the frame drawn afterwards covers the outer ones.
  for (std::size_t i = 1; i + 1 < xs.size(); ++i) sheet.VRule(xs[i], bottom, top);
  for (std::size_t i = 1; i + 1 < ys.size(); ++i) sheet.HRule(ys[i], left, right);
  sheet.Frame(left, bottom, right, top);
}

}  // namespace page_templates
