/*
 * Helpers for tests that check printed page templates: they read a template from beside the
 * executable, find where a text's ink lies in millimetres, collect the ruled lines of the layer
 * FORM, and judge whether the ink sits clear of every rule and, if asked, inside a closed cell.
 * InkOf measures with Qt font metrics at three scales and keeps their union; RulesOf turns
 * polylines and lines into segments that CellFault tests against that box. PageText builds a text
 * the way the page builders do, so its result can go straight into InkOf.
 */
#include "page_sheet.h"

#include "platform/cad/cad_fonts.h"
#include "platform/cad/drawing_formats.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace test {

std::unique_ptr<cad::Drawing> ReadPageTemplate(const QString& fileName) {
  QFile file(QDir(QStringLiteral(APP_DIR)).filePath(fileName));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  return cad::ReadTemplateDrawing(file.readAll());
}

QStringList LayerRange(const QString& prefix, int first, int last) {
  QStringList layers;
  // The number is padded to three digits with '0', so 7 gives "B007" and 15 gives "B015".
  for (int n = first; n <= last; ++n) layers << prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  return layers;
}

Box InkOf(const cad::Drawing& drawing, const cad::TextShape& text) {
  QString face;
  // A negative or out-of-range style index leaves the face empty, and that is passed to
  // FontFamilyFor as it is.
  if (text.style >= 0 && static_cast<std::size_t>(text.style) < drawing.Styles().size()) {
    face = drawing.Styles()[static_cast<std::size_t>(text.style)].fontName;
  }
  const QString family = cad::FontFamilyFor(face);
  const cad::CapBox cap = cad::CapBoxOf(family);

  // Glyph advances are rounded on a raster, so a text comes out a little wider or narrower at each
  // scale: measure it as the renderer sets it on a zoomed-out view, a closer one and a 600 dpi page,
  // and keep the union.
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(3780);  // 96 dpi
  device.setDotsPerMeterY(3780);
  Box all{1e9, 1e9, -1e9, -1e9};
  for (const double pixelsPerMm : {3.0, 5.0, 600.0 / 25.4}) {
    // em scales the text height by the pixels per millimetre and divides by the cap box height;
    // for example a height of 2.5 at 5 pixels per millimetre with a cap height of 0.5 gives 25
    // pixels.
    const double em = text.height * pixelsPerMm / cap.height;
    QFont font(family);
    // Pixels are turned into points at 96 dpi, the resolution set on the device above.
    font.setPointSizeF(em * 72.0 / 96.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font, &device);
    const double advance = metrics.horizontalAdvance(text.value) / pixelsPerMm;
    const QRectF ink = metrics.tightBoundingRect(text.value);

    double start = text.insertion.x;
    double baseline = text.insertion.y;
    // With an alignment point, the start moves left by half or all of the advance for centre or
    // right, and the baseline moves down by half or all of the height for middle or top.
    if (text.UsesAlignmentPoint()) {
      start = text.alignment.x;
      if (text.hAlign == cad::kAlignCenter) start -= advance / 2.0;
      if (text.hAlign == cad::kAlignRight) start -= advance;
      baseline = text.alignment.y;
      if (text.vAlign == cad::kAlignVMiddle) baseline -= text.height / 2.0;
      if (text.vAlign == cad::kAlignTop) baseline -= text.height;
    }
    baseline += cap.belowBaseline * em / pixelsPerMm;
    all.left = std::min(all.left, start + ink.left() / pixelsPerMm);
    all.right = std::max(all.right, start + ink.right() / pixelsPerMm);
    // Qt's y grows downward and the sheet's grows upward, so the ink's bottom comes from the
    // rectangle's bottom with its sign flipped, and its top from the rectangle's top.
    all.bottom = std::min(all.bottom, baseline - ink.bottom() / pixelsPerMm);
    all.top = std::max(all.top, baseline - ink.top() / pixelsPerMm);
  }
  return all;
}

std::vector<Rule> RulesOf(const cad::Drawing& drawing) {
  std::vector<Rule> rules;
  for (const cad::Entity& e : drawing.Entities()) {
    if (e.layer != QLatin1String("FORM")) continue;
    if (const auto* p = std::get_if<cad::PolylineShape>(&e.shape)) {
      const std::size_t n = p->vertices.size();
      // n vertices give n − 1 segments, plus a closing one when the polyline is closed and has
      // more than two vertices; each keeps the polyline's width.
      for (std::size_t i = 0; i + 1 < n; ++i) rules.push_back({p->vertices[i], p->vertices[i + 1], p->width});
      if (p->closed && n > 2) rules.push_back({p->vertices[n - 1], p->vertices[0], p->width});
    } else if (const auto* l = std::get_if<cad::LineShape>(&e.shape)) {
      rules.push_back({l->start, l->end, 0.0});
    }
  }
  return rules;
}

namespace {

// Intervals may be given in either order, and touching ends count as overlap.
bool Overlap(double a1, double a2, double b1, double b2) {
  return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

}  // namespace

QString CellFault(const std::vector<Rule>& rules, const Box& ink, bool enclosed, double clearance) {
  bool left = false, right = false, above = false, below = false;
  for (const Rule& r : rules) {
    // The clearance grows by half the rule's width: a rule of width 0.5 with clearance 0.25 must
    // stay 0.5 from the ink at its centre line.
    const double c = clearance + r.width / 2.0;
    const bool vertical = r.a.x == r.b.x, horizontal = r.a.y == r.b.y;
    // Any slanted rule on the form ends the check, even one far from this text.
    if (!vertical && !horizontal) return QStringLiteral("a slanted rule");
    // An overlap on both axes with the grown box means the rule passes within the clearance of the
    // ink.
    if (Overlap(r.a.x, r.b.x, ink.left - c, ink.right + c) && Overlap(r.a.y, r.b.y, ink.bottom - c, ink.top + c)) {
      return QStringLiteral("a rule from (%1, %2) to (%3, %4) runs through it")
          .arg(r.a.x).arg(r.a.y).arg(r.b.x).arg(r.b.y);
    }
    // Only a rule that spans the whole ink height (or width, for a horizontal one) counts as a
    // side of the cell around it.
    if (vertical && std::min(r.a.y, r.b.y) <= ink.bottom && std::max(r.a.y, r.b.y) >= ink.top) {
      left = left || r.a.x < ink.left;
      right = right || r.a.x > ink.right;
    }
    if (horizontal && std::min(r.a.x, r.b.x) <= ink.left && std::max(r.a.x, r.b.x) >= ink.right) {
      below = below || r.a.y < ink.bottom;
      above = above || r.a.y > ink.top;
    }
  }
  if (enclosed && !(left && right && above && below)) return QStringLiteral("it stands in no closed cell");
  return QString();
}

cad::TextShape PageText(const cad::Drawing& drawing, const QString& value, double x, double y, double height,
                        std::uint8_t hAlign, const QString& face) {
  cad::TextShape t;
  t.value = value;
  t.height = height;
  t.hAlign = hAlign;
  t.vAlign = cad::kAlignVMiddle;
  t.alignment = {x, y, 0.0};
  for (std::size_t i = 0; i < drawing.Styles().size(); ++i) {
    // If several styles name the face, the last one is used; if none does, t.style keeps its
    // default.
    if (drawing.Styles()[i].fontName == face) t.style = static_cast<int>(i);
  }
  cad::PlaceText(t);
  return t;
}

QString Describe(const Box& box) {
  return QStringLiteral("ink %1..%2 x %3..%4").arg(box.left).arg(box.right).arg(box.bottom).arg(box.top);
}

}  // namespace test
