// The observation record, page by page: the header placeholders of page 1, the page label, and a
// table of three lines per printable pair (the point's name, then one line per session).
#include "main/main_window.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "frame/frame_paint_box.h"
#include "main/book_page_build.h"
#include "main/page_placeholders.h"
#include "main/table_cells.h"

#include <array>

namespace app {
namespace {

const QString kFirstPageTemplate = QStringLiteral("f0021.dll");
const QString kFurtherPageTemplate = QStringLiteral("f0022.dll");
const QString kTableLayer = QStringLiteral("C020");
const QString kPageLabelLayer = QStringLiteral("P040");

constexpr double kTextHeight = 2.5;
constexpr double kPairStep = -10.1707;
constexpr double kNameX = 31.8707;
constexpr double kSessionX = 43.6476;

// The columns of a session line after the session number, with the x of each on the page.
struct SessionColumn {
  int gridColumn;
  double x;
};
constexpr std::array<SessionColumn, 8> kSessionColumns{{
    {data::kColStartTime, 56.4342},
    {data::kColEndTime, 73.1141},
    {data::kColHorzPrecision, 89.6337},
    {data::kColVertPrecision, 104.7686},
    {data::kColAntennaHeight, 122.2616},
    {data::kColPdop, 140.2993},
    {data::kColSatellites, 155.659},
    {data::kColElevationMask, 174.1989},
}};

// Where the first pair of a page kind stands: its name line and its session-1 line.
struct TableStart {
  double nameY;
  double session1Y;
};
constexpr TableStart kFirstPageTable{132.9964, 134.7091};
constexpr TableStart kFurtherPageTable{244.0439, 246.5866};

void AddSessionLine(frame::TframePaintBox& view, const TableRules& cells, const grid::StringGrid& g, int row,
                    const QString& session, double y) {
  AddTableText(view, cells, session, kHAlignCentre, kSessionX, y, kTextHeight, kTableLayer);
  for (const SessionColumn& c : kSessionColumns) {
    AddTableText(view, cells, g.Cell(c.gridColumn, row), kHAlignCentre, c.x, y, kTextHeight, kTableLayer);
  }
}

// Writes the printable pairs from the one with the 0-based index `first` on, at most `capacity` of
// them. The name and session-1 lines move down by one step per printed pair; the session-2 line is
// taken afresh from the session-1 line each time, so it lies half a step below it.
void FillObservationTable(frame::TframePaintBox& view, const TableRules& cells, const grid::StringGrid& g,
                          data::BookEntries& pairs, std::int64_t first, TableStart at, int capacity) {
  double yName = at.nameY;
  double y1 = at.session1Y;
  for (std::int64_t k = first; k < first + capacity; ++k) {
    const int i = pairs.Row(g, k);
    if (i < 0) break;
    AddTableText(view, cells, g.Cell(data::kColName, i), kHAlignCentre, kNameX, yName, kTextHeight, kTableLayer);
    yName = yName + kPairStep;
    const double y2 = y1 + 0.5 * kPairStep;
    AddSessionLine(view, cells, g, i, QStringLiteral("1"), y1);
    AddSessionLine(view, cells, g, i + 1, QStringLiteral("2"), y2);
    y1 = y1 + kPairStep;
  }
}

}  // namespace

void TF1::ShowObservationPage(int page) {
  data::DiF02& header = doc_.ObservationHeader;
  const grid::StringGrid& g = doc_.Grid1;
  if (page < 1 || g.RowCount() < 1 || page == header.PageIndex) return;

  frame::TframePaintBox& view = *ObservationView;
  ViewHiddenWhileBuilding hidden(view);
  const QString label = PageLabelText(page, doc_.lbl02_tot_pg.Caption);
  if (page == 1) {
    LoadPageTemplate(view, pageTemplates_, ExeDir, kFirstPageTemplate);
    observationPageOnView_ = 0;  // the page before is gone; this one is not whole yet
    header.PageIndex = 1;
    view.DeleteLayerEntities(kTableLayer);
    const PagePlaceholders& placeholders =
        PlaceholdersOfPage(view, pageTemplates_, ExeDir, kFirstPageTemplate,
                           HeaderLayers(data::DiF02::kTextCount) << kPageLabelLayer);
    for (int slot = 0; slot < data::DiF02::kTextCount; ++slot) {
      placeholders.Write(view, HeaderLayer(slot), header.Text[slot]);
    }
    placeholders.Write(view, kPageLabelLayer, label);
    FillObservationTable(view, placeholders.Cells(), g, doc_.PrintablePairs, 0, kFirstPageTable,
                         data::kObservationFirstPagePairs);
  } else {
    const std::int64_t first =
        FirstEntryOfPage(page, data::kObservationFirstPagePairs, data::kObservationFurtherPagePairs);
    if (doc_.PrintablePairs.Row(g, first) < 0) return;  // no such page: the page shown before stays
    LoadPageTemplate(view, pageTemplates_, ExeDir, kFurtherPageTemplate);
    observationPageOnView_ = 0;  // the page before is gone; this one is not whole yet
    header.PageIndex = page;
    view.DeleteLayerEntities(kTableLayer);
    const PagePlaceholders& placeholders =
        PlaceholdersOfPage(view, pageTemplates_, ExeDir, kFurtherPageTemplate, {kPageLabelLayer});
    placeholders.Write(view, kPageLabelLayer, label);
    FillObservationTable(view, placeholders.Cells(), g, doc_.PrintablePairs, first, kFurtherPageTable,
                         data::kObservationFurtherPagePairs);
  }
  observationPageOnView_ = page;
  view.ZoomExtents();
}

}  // namespace app
