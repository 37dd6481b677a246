// The point plot on the survey-data page and the redraw of the point names.
#include "main/main_window.h"

#include "data/blank_text.h"
#include "data/checks.h"
#include "data/observation_grid.h"
#include "frame/frame_paint_box.h"
#include "main/tool_bar_pager.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_view.h"
#include "platform/text/number_format.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace app {
namespace {

const QString kPointLayer = QStringLiteral("_MeasPts");
const QString kNameLayer = QStringLiteral("_PtNo");
const QString kNameFont = QStringLiteral("굴림");
constexpr int kMarkerSymbol = 18;
constexpr int kMarkerSize = 18;
const QColor kBlack(Qt::black);

struct PlotPoint {
  int row;
  double x, y, z;
};

// Pixels kept free around the plot's extents: the extents hold the points' centres and the names as
// estimated, so a cross at the edge reaches half its size beyond them and a name a little more than
// its estimate; one marker size leaves room for both.
constexpr int kPlotMargin = kMarkerSize;

// A point's name, centred on its baseline one name height above the point.
void AddPointName(frame::TframePaintBox& view, const grid::StringGrid& g, const PlotPoint& p, double h) {
  view.AddTextEntity(g.Cell(data::kColName, p.row), 1, p.x, p.y + h, 0.0, h, 0.0, 0, kNameFont, kBlack, 1, kNameLayer);
}

}  // namespace

QStringList TF1::DrawMeasuredPoints() {
  frame::TframePaintBox* view = PointView;
  view->DeleteLayerEntities(kPointLayer);
  view->DeleteLayerEntities(kNameLayer);
  view->RemoveOverlay(kPointLayer);
  view->RemoveOverlay(kNameLayer);
  view->RefreshView();

  const grid::StringGrid& g = doc_.Grid1;
  std::vector<PlotPoint> points;
  QStringList problems;
  for (int i = 1; i < g.RowCount(); i += 2) {
    if (!data::IsPrintablePair(g, i)) continue;
    try {
      const double x = text::StrToFloat(g.Cell(data::kColY, i));
      const double y = text::StrToFloat(g.Cell(data::kColX, i));
      const double z = text::StrToFloat(g.Cell(data::kColHeight, i));
      points.push_back({i, x, y, z});
    } catch (const text::ConvertError&) {
      problems << QStringLiteral("%1행 %2").arg(i).arg(g.Cell(data::kColName, i));
    }
  }
  // A point and a name for each: room made once, not by doubling and copying a big survey's plot.
  if (cad::Drawing* d = view->GetCadImage()) d->ReserveEntities(d->Entities().size() + 2 * points.size());
  view->ReserveOverlays(points.size());
  for (const PlotPoint& p : points) {
    view->AddPointEntity(kBlack, 1, p.x, p.y, p.z, kPointLayer);
    view->AddPointMarker(kMarkerSymbol, kBlack, p.x, p.y, kMarkerSize, kPointLayer, kPointLayer);
  }
  view->FitToSize();
  const double h = view->PixelsToDrawingLength(kMarkerSize / 2);
  edTextHt_->setText(text::FormatFixed(h, 4));
  for (const PlotPoint& p : points) AddPointName(*view, g, p, h);
  FitPlot();
  return problems;
}

// The frame's zoom to the extents, made as much smaller as keeps kPlotMargin pixels free on every
// side, so that every cross and name at the edges is drawn whole.
void TF1::FitPlot() {
  PointView->ZoomExtents();
  cad::DrawingView* view = PointView->sgPaintBox();
  const cad::Drawing* drawing = PointView->GetCadImage();
  if (!view || !drawing) return;
  if (const std::optional<cad::Extents> e = drawing->ComputeExtents()) {
    double scale = view->Scale();
    const double roomX = view->width() - 2.0 * kPlotMargin;
    const double roomY = view->height() - 2.0 * kPlotMargin;
    if (e->Width() > 0.0 && roomX > 0.0) scale = std::min(scale, roomX / e->Width());
    if (e->Height() > 0.0 && roomY > 0.0) scale = std::min(scale, roomY / e->Height());
    if (scale < view->Scale()) {
      view->SetScale(scale);
      view->repaint();
    }
  }
  plotFit_ = PlotFit{view->Scale(), view->Center()};
}

// The window reaches its final size only after it is shown (a window manager maximizes it then), and
// an open at start-up comes before that: the plot follows its view's size until the user zooms or
// pans it.
void TF1::RefitPlotAfterResize() {
  const cad::DrawingView* view = PointView ? PointView->sgPaintBox() : nullptr;
  if (!view || !plotFit_ || view->Scale() != plotFit_->scale || view->Center() != plotFit_->centre) return;
  FitPlot();
}

void TF1::ReportPlotProblems(const QStringList& problems) {
  if (problems.isEmpty()) return;
  ports_.messages.Warning(QStringLiteral("좌표가 숫자가 아니어서 도면에 표시하지 못한 점이 있습니다:\n") +
                          problems.join(u'\n'));
}

void TF1::AdvGlowButton26Click() {
  if (aPager1_->Tag == 0) {
    ports_.messages.Warning(QStringLiteral("자료가 없습니다"));
    return;
  }
  // The height is checked before anything is deleted, so a bad value leaves the names as they were.
  double h = 0.0;
  bool ok = true;
  QString shown;
  try {
    // The edit holds four decimals, as the plot writes them: a typed value is used as it then shows.
    shown = text::FormatFixed(text::StrToFloat(edTextHt_->text()), 4);
    h = text::StrToFloat(shown);
  } catch (const text::ConvertError&) {
    ok = false;
  }
  if (!ok || !std::isfinite(h) || h <= 0.0) {
    ports_.messages.Warning(QStringLiteral("글자크기는 0보다 큰 숫자여야 합니다"));
    return;
  }
  edTextHt_->setText(shown);
  const grid::StringGrid& g = doc_.Grid1;
  std::vector<PlotPoint> names;
  for (int i = 1; i < g.RowCount(); ++i) {
    if (data::IsBlank(g.Cell(data::kColName, i))) continue;
    try {
      names.push_back({i, text::StrToFloat(g.Cell(data::kColY, i)), text::StrToFloat(g.Cell(data::kColX, i)), 0.0});
    } catch (const text::ConvertError&) {
      // A row without readable coordinates has no place for its name.
    }
  }
  PointView->DeleteLayerEntities(kNameLayer);
  PointView->RefreshView();
  for (const PlotPoint& p : names) AddPointName(*PointView, g, p, h);
  FitPlot();
}

}  // namespace app
