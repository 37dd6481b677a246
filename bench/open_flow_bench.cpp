// Opening a big survey through the main window's whole open flow: read, pair, fill, check and plot,
// on the offscreen platform.

#include "bench/offscreen_window.h"
#include "bench/survey_generator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using bench::OffscreenWindow;

void BM_OpenMeasurementFile(benchmark::State& state) {
  static const bench::SurveyFile file(static_cast<int>(state.range(0)));
  OffscreenWindow offscreen;
  app::TF1& window = offscreen.window;
  window.resize(1400, 900);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    if (window.OpenMeasurementFile(file.Path()) != 1) state.SkipWithError("open failed");
    QApplication::processEvents();  // the repaint of grid and plot belongs to the open
  }
  state.counters["rows"] = window.Document().Grid1.RowCount();
}
BENCHMARK(BM_OpenMeasurementFile)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
