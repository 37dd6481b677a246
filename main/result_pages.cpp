// The result book, page by page: the header placeholders of page 1 (the title alone on later pages),
// the page label, and one table row per accepted point of the result list.
#include "main/main_window.h"

#include "data/checks.h"
#include "frame/frame_paint_box.h"
#include "main/book_page_build.h"
#include "main/page_placeholders.h"
#include "main/table_cells.h"

#include <array>

namespace app {
namespace {

const QString kFirstPageTemplate = QStringLiteral("f0031.dll");
const QString kFurtherPageTemplate = QStringLiteral("f0032.dll");
const QString kTableLayer = QStringLiteral("C030");
const QString kPageLabelLayer = QStringLiteral("P040");
const QString kFurtherTitleLayer = QStringLiteral("C000");

constexpr double kTextHeight = 2.0;
constexpr double kRowStep = -6.5132;
constexpr double kFirstPageRowY = 136.2573;
constexpr double kFurtherPageRowY = 246.925;

struct ResultColumn {
  double x;
  int hAlign;
};
// Columns 0 to 8 of Grid3: number and name centred, the numbers right-aligned, the remark centred.
constexpr std::array<ResultColumn, data::kGrid3Columns> kColumns{{
    {30.2256, kHAlignCentre},
    {41.5311, kHAlignCentre},
    {69.8382, kHAlignRight},
    {92.821, kHAlignRight},
    {109.8931, kHAlignRight},
    {129.7909, kHAlignRight},
    {149.7258, kHAlignRight},
    {166.7442, kHAlignRight},
    {176.185, kHAlignCentre},
}};

// Writes the rows of the table from the one with the 0-based index `first` on, at most `capacity`.
void FillResultTable(frame::TframePaintBox& view, const TableRules& cells, const grid::StringGrid& g3,
                     data::BookEntries& rows, std::int64_t first, double firstY, int capacity) {
  double y = firstY;
  for (std::int64_t k = first; k < first + capacity; ++k) {
    const int row = rows.Row(g3, k);
    if (row < 0) break;
    for (int col = 0; col < data::kGrid3Columns; ++col) {
      AddTableText(view, cells, g3.Cell(col, row), kColumns[col].hAlign, kColumns[col].x, y, kTextHeight,
                   kTableLayer);
    }
    y = y + kRowStep;
  }
}

}  // namespace

void TF1::ShowResultPage(int page) {
  data::DiF03& header = doc_.ResultHeader;
  const grid::StringGrid& g3 = doc_.Grid3;
  if (page < 1 || g3.RowCount() < 2 || page == header.PageIndex) return;

  frame::TframePaintBox& view = *ResultView;
  ViewHiddenWhileBuilding hidden(view);
  const QString label = PageLabelText(page, doc_.lbl03_tot_pg.Caption);
  if (page == 1) {
    LoadPageTemplate(view, pageTemplates_, ExeDir, kFirstPageTemplate);
    resultPageOnView_ = 0;  // the page before is gone; this one is not whole yet
    header.PageIndex = 1;
    view.DeleteLayerEntities(kTableLayer);
    const PagePlaceholders& placeholders =
        PlaceholdersOfPage(view, pageTemplates_, ExeDir, kFirstPageTemplate,
                           HeaderLayers(data::DiF03::kTextCount) << kPageLabelLayer);
    for (int slot = 0; slot < data::DiF03::kTextCount; ++slot) {
      placeholders.Write(view, HeaderLayer(slot), header.Text[slot]);
    }
    placeholders.Write(view, kPageLabelLayer, label);
    FillResultTable(view, placeholders.Cells(), g3, doc_.ResultBookRows, 0, kFirstPageRowY,
                    data::kResultFirstPagePoints);
  } else {
    const std::int64_t first = FirstEntryOfPage(page, data::kResultFirstPagePoints, data::kResultFurtherPagePoints);
    if (doc_.ResultBookRows.Row(g3, first) < 0) return;  // no such page: the page shown before stays
    LoadPageTemplate(view, pageTemplates_, ExeDir, kFurtherPageTemplate);
    resultPageOnView_ = 0;  // the page before is gone; this one is not whole yet
    header.PageIndex = page;
    view.DeleteLayerEntities(kTableLayer);
    const PagePlaceholders& placeholders =
        PlaceholdersOfPage(view, pageTemplates_, ExeDir, kFurtherPageTemplate, {kFurtherTitleLayer, kPageLabelLayer});
    placeholders.Write(view, kFurtherTitleLayer, header.Text[0]);
    placeholders.Write(view, kPageLabelLayer, label);
    FillResultTable(view, placeholders.Cells(), g3, doc_.ResultBookRows, first, kFurtherPageRowY,
                    data::kResultFurtherPagePoints);
  }
  resultPageOnView_ = page;
  view.ZoomExtents();
}

}  // namespace app
