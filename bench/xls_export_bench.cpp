// The XLS export of a big survey: 10,000 points opened through the main window, then the template
// filled with 20,000 observation rows, the result book and the raw observations.

#include "bench/offscreen_window.h"
#include "bench/survey_generator.h"
#include "main/xls_export.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

void BM_ExportXls(benchmark::State& state) {
  static const bench::SurveyFile file(static_cast<int>(state.range(0)));
  bench::OffscreenWindow offscreen;
  app::TF1& window = offscreen.window;
  ui::RecordingMessagePort& messages = offscreen.messages;
  if (window.OpenMeasurementFile(file.Path()) != 1) {
    state.SkipWithError("open failed");
    return;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.xls"));
  const QString templatePath = QDir(offscreen.exeDir).filePath(app::kWorkbookTemplate);
  for (auto _ : state) {
    if (app::ExportXls(window.Document(), templatePath, path, messages) != app::kXlsSaved) {
      state.SkipWithError("export failed");
    }
  }
  state.counters["rows"] = window.Document().Grid1.RowCount();
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExportXls)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
