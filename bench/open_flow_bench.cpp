// Opening a big survey through the main window's whole open flow: read, pair, fill, check and plot,
// on the offscreen platform: how long it takes, and how much memory it holds at its peak.

#include "bench/offscreen_window.h"
#include "bench/survey_generator.h"

#include <QApplication>
#include <QFile>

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

// A line "Name:   1234 kB" of /proc/self/status, in bytes; 0 when there is none.
double StatusBytes(const char* name) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  const QByteArray key = QByteArray(name) + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toDouble() * 1024.0;
  }
  return 0;
}

// Writing "5" to clear_refs starts the peak (VmHWM) afresh at the present resident size, so the peak
// read after the open is the open's own, not the generator's.
bool ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The peak resident memory of the whole process during one open, window and all, against the file.
void BM_OpenPeakMemory(benchmark::State& state) {
  const bench::SurveyFile file(static_cast<int>(state.range(0)));
  OffscreenWindow offscreen;
  app::TF1& window = offscreen.window;
  window.resize(1400, 900);
  window.show();
  QApplication::processEvents();
  double before = 0, peak = 0;
  for (auto _ : state) {
    if (!ResetPeak()) state.SkipWithError("cannot reset the peak resident size");
    before = StatusBytes("VmRSS");
    if (window.OpenMeasurementFile(file.Path()) != 1) state.SkipWithError("open failed");
    QApplication::processEvents();
    peak = StatusBytes("VmHWM");
  }
  constexpr double kMiB = 1024.0 * 1024.0;
  const auto size = static_cast<double>(file.Size());
  state.counters["file_MiB"] = size / kMiB;
  state.counters["before_MiB"] = before / kMiB;
  state.counters["peak_MiB"] = peak / kMiB;
  state.counters["peak_per_file"] = peak / size;
  state.counters["rise_per_file"] = (peak - before) / size;
}
BENCHMARK(BM_OpenPeakMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
