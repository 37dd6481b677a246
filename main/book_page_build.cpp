/*
 * Holds the helpers that both page builders share: page-label and layer-name formatting, index
 * arithmetic for the entries on a page, a guard that hides the frame's view during a build,
 * loading a template, looking up its placeholders, and placing one fitted table text.
 */
#include "main/book_page_build.h"

#include "frame/frame_paint_box.h"
#include "main/page_placeholders.h"
#include "main/page_templates.h"
#include "main/table_cells.h"
#include "platform/cad/cad_fonts.h"
#include "platform/cad/text_metrics.h"

#include <QColor>
#include <QDir>

namespace app {

QString PageLabelText(int page, const QString& totalCaption) {
  // Page 2 with the caption "5" gives "2/5".
  return QString::number(page) + u'/' + totalCaption;
}

// The width of 3 is a minimum: slot 7 gives "B007" and slot 1000 gives "B1000".
QString HeaderLayer(int slot) { return QStringLiteral("B%1").arg(slot, 3, 10, QLatin1Char('0')); }

QStringList HeaderLayers(int count) {
  QStringList layers;
  for (int slot = 0; slot < count; ++slot) layers << HeaderLayer(slot);
  return layers;
}

std::int64_t FirstEntryOfPage(int page, int firstPage, int furtherPage) {
  // Both factors are widened to 64 bits before multiplying, so no int product can overflow. With
  // 10 entries on page 1 and 15 on each later page, page 4 starts at 10 + 15 × 2 = 40.
  return std::int64_t{firstPage} + std::int64_t{furtherPage} * (page - 2);
}

ViewHiddenWhileBuilding::ViewHiddenWhileBuilding(frame::TframePaintBox& view) : view_(view) {
  view_.SetViewVisible(false);
}

ViewHiddenWhileBuilding::~ViewHiddenWhileBuilding() { view_.SetViewVisible(true); }

void LoadPageTemplate(frame::TframePaintBox& view, PageTemplates& templates, const QString& exeDir,
                      const QString& name) {
  // The overlays are cleared only after SetDrawing returns, so a load that throws also leaves the
  // previous markers in place with the previous drawing.
  view.SetDrawing(templates.Copy(QDir(exeDir).filePath(name)));
  view.ClearOverlays();
  view.ClearSecondaryOverlays();
}

const PagePlaceholders& PlaceholdersOfPage(const frame::TframePaintBox& view, PageTemplates& templates,
                                           const QString& exeDir, const QString& name, const QStringList& layers) {
  return templates.Placeholders(QDir(exeDir).filePath(name), *view.GetCadImage(), layers);
}

void AddTableText(frame::TframePaintBox& view, const TableRules& cells, const QString& text, int hAlign, double x,
                  double y, double height, const QString& layer) {
  const cad::TextFace& face = cad::TextFaceOf(cad::FontFamilyFor(kTableFont));
  // The text's width is measured in the table face at full height. FitToRoom compares it with the
  // cell and returns the height scale and width factor that the entity is given.
  const double advance = cad::TextAdvance(face, height, text);
  // Anchored at the middle of its capitals, which a lower text keeps.
  const TextFit fit = cells.FitToRoom(advance, x, LineOfText(face, height, y), hAlign);
  view.AddTextEntity(text, hAlign, x, y, 0.0, height * fit.heightScale, 0.0, kVAlignMiddle, kTableFont,
                     QColor(Qt::black), 0, layer, fit.widthFactor);
}

}  // namespace app
