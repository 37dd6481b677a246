// Repainting the markers of a large survey over its plot: a cross on each of 10,000 points and the
// selected point's disc, as every repaint of the point view does.
#include "frame/overlay_items.h"
#include "frame/view_mapping.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 10000;

frame::OverlayItems Markers() {
  frame::OverlayItems items;
  for (int i = 0; i < kPoints; ++i) {
    const double x = 198000.0 + (i % 100) * 12.345;
    const double y = 451000.0 + (i / 100) * 9.876;
    items.AddPointMarker(18, Qt::black, x, y, 18, QStringLiteral("_MeasPts"), QStringLiteral("_MeasPts"));
  }
  items.AddPointMarker(14, Qt::red, 198600.0, 451500.0, 12, QStringLiteral("_SelPtNo"), QStringLiteral("_SelPtNo"));
  return items;
}

void PaintMarkers(benchmark::State& state, const frame::ViewMapping& view) {
  const frame::OverlayItems items = Markers();
  QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    items.PaintOverlays(painter, view);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * (kPoints + 1));
}

// The whole plot fitted into a 1600 x 1000 view, every marker on screen.
void BM_PaintMarkersOverTheWholePlot(benchmark::State& state) {
  PaintMarkers(state, frame::ViewMapping::Uniform(0.8, 197950.0, 452000.0));
}
BENCHMARK(BM_PaintMarkersOverTheWholePlot)->Unit(benchmark::kMillisecond);

// Zoomed in on a corner: most markers lie outside the view and must cost little.
void BM_PaintMarkersZoomedIn(benchmark::State& state) {
  PaintMarkers(state, frame::ViewMapping::Uniform(20.0, 198000.0, 451100.0));
}
BENCHMARK(BM_PaintMarkersZoomedIn)->Unit(benchmark::kMillisecond);

}  // namespace
