// The XLS export of a big survey: 10,000 points opened through the main window, then the template
// copied and filled with 20,000 observation rows, the result book and the raw observations.

#include "bench/survey_generator.h"
#include "main/main_window.h"
#include "main/xls_export.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ExportXls(benchmark::State& state) {
  static const bench::SurveyFile file(static_cast<int>(state.range(0)));
  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock;
  const QString exeDir = QCoreApplication::applicationDirPath() + "/../bin";
  app::TF1 window({messages, dialogs, shell, clock}, exeDir, {});
  if (window.OpenMeasurementFile(file.Path()) != 1) {
    state.SkipWithError("open failed");
    return;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.xls"));
  const QString templatePath = QDir(exeDir).filePath(app::kWorkbookTemplate);
  for (auto _ : state) {
    QString error;
    if (!app::CopyWorkbookTemplate(templatePath, path, error)) state.SkipWithError("template copy failed");
    if (app::ExportXls(window.Document(), path, messages) != app::kXlsSaved) state.SkipWithError("export failed");
  }
  state.counters["rows"] = window.Document().Grid1.RowCount();
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExportXls)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
