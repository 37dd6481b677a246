// Opening a big survey through the main window's whole open flow: read, pair, fill, check and plot,
// on the offscreen platform.

#include "bench/survey_generator.h"
#include "main/main_window.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_OpenMeasurementFile(benchmark::State& state) {
  static const bench::SurveyFile file(static_cast<int>(state.range(0)));
  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock;
  app::TF1 window({messages, dialogs, shell, clock}, QCoreApplication::applicationDirPath() + "/../bin", {});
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

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
