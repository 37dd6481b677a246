// A big survey after it was opened: the tolerance checks over 10,000 points (20,000 grid rows), and
// writing and reading its project file.

#include "data/checks.h"
#include "data/project_file_reader.h"
#include "data/project_file_writer.h"
#include "data/survey_document.h"
#include "platform/text/number_format.h"
#include "platform/ui/recording_message_port.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// BigSurvey fills Grid1 by hand, two rows per point, together with the three headers.
// BM_CheckSessionPairs runs the checks over that grid and then tests the rows they leave in Grid3.
// The project file benchmarks write it to a temporary .ZR2 file and read it back. Any wrong result
// goes through Fail, which ends the whole program.
constexpr int kPoints = 10000;

QString Fixed(double v) { return text::FormatFixed(v, 3); }

// Grid1 as the measurement open fills it; every 50th point fails a check.
data::SurveyDocument BigSurvey() {
  data::SurveyDocument doc;
  grid::StringGrid& g = doc.Grid1;
  // One row per observation plus two more: 2 * 10000 + 2 = 20002 rows.
  g.SetRowCount(2 * kPoints + 2);
  for (int p = 0; p < kPoints; ++p) {
    for (int s = 0; s < 2; ++s) {
      // Point p takes rows 2p + 1 and 2p + 2, so point 0 has rows 1 and 2 and the last point has
      // rows 19999 and 20000.
      const int r = 2 * p + 1 + s;
      const double x = 545000.0 + (p % 100) * 3.217 + s * 0.004;
      const double y = 201000.0 + (p / 100) * 2.913 - s * 0.003;
      // Only the second session of every 50th point (p = 0, 50, 100, and so on) is 0.06 higher.
      // That makes 200 of the 10,000 points fail.
      const double h = 40.0 + (p % 37) * 0.41 + ((p % 50 == 0 && s == 1) ? 0.06 : 0.0);
      g.SetCell(0, r, QString::number(r));
      // The name stands only on the first row of a pair.
      g.SetCell(1, r, s == 0 ? QStringLiteral("측점%1").arg(p + 1) : QString());
      g.SetCell(2, r, QString::number(s + 1));
      // The minute is p % 60 with two digits: p = 5 gives 09:05:00, and the end time 09:05:09.
      g.SetCell(3, r, QStringLiteral("09:%1:00").arg(p % 60, 2, 10, QChar(u'0')));
      g.SetCell(4, r, QStringLiteral("09:%1:09").arg(p % 60, 2, 10, QChar(u'0')));
      g.SetCell(5, r, QStringLiteral("10"));
      g.SetCell(6, r, Fixed(x));
      g.SetCell(7, r, Fixed(y));
      g.SetCell(8, r, Fixed(h));
      g.SetCell(9, r, Fixed(0.008));
      g.SetCell(10, r, Fixed(0.0143));
      g.SetCell(11, r, Fixed(1.8));
      g.SetCell(12, r, Fixed(1.6));
      g.SetCell(13, r, QStringLiteral("15"));
      g.SetCell(14, r, QStringLiteral("15"));
      g.SetCell(15, r, QStringLiteral("37°30'%1.4520\"").arg(p % 60));
      g.SetCell(16, r, QStringLiteral("127°01'%1.1180\"").arg(p % 60));
      g.SetCell(17, r, Fixed(h + 24.35));
    }
  }
  doc.CoverHeader.Loaded = doc.ObservationHeader.Loaded = doc.ResultHeader.Loaded = 1;
  doc.CoverHeader.SurveyDate = 45426.979166666664;
  doc.CoverHeader.Text[2] = QStringLiteral("서울특별시 종로구 세종로 1-1");
  doc.ObservationHeader.Text[0] = QStringLiteral("실시간 이동측량 관측기록부(기초측량)");
  doc.ResultHeader.Text[0] = QStringLiteral("실시간 이동측량 결과부(기초측량)");
  return doc;
}

// Exiting with status 1 stops the run, so a result that went wrong cannot pass unnoticed among the
// timings.
void Fail(benchmark::State& state, const char* what) {
  state.SkipWithError(what);
  std::fprintf(stderr, "%s\n", what);
  std::exit(1);
}

void BM_CheckSessionPairs(benchmark::State& state) {
  data::SurveyDocument doc = BigSurvey();
  ui::RecordingMessagePort messages;
  for (auto _ : state) {
    data::CheckSessionPairs(doc, messages);
    benchmark::DoNotOptimize(doc.Grid3.RowCount());
  }
  // Checked once after the loop: no message, and one Grid3 row for each passing point plus two,
  // 10000 - 200 + 2 = 9802.
  if (!messages.messages.empty() || doc.Grid3.RowCount() != kPoints - kPoints / 50 + 2)
    Fail(state, "checks went wrong");
}
BENCHMARK(BM_CheckSessionPairs)->Unit(benchmark::kMillisecond);

void BM_WriteProjectFile(benchmark::State& state) {
  const data::SurveyDocument doc = BigSurvey();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.ZR2"));
  ui::RecordingMessagePort messages;
  for (auto _ : state) {
    if (data::WriteProjectFile(doc, path, messages) != 1) Fail(state, "write failed");
  }
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMillisecond);

void BM_ReadProjectFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.ZR2"));
  ui::RecordingMessagePort messages;
  // Written once before the timing. Every iteration reads into the same document, so from the
  // second one on it reads over a filled one.
  if (data::WriteProjectFile(BigSurvey(), path, messages) != 1) Fail(state, "write failed");
  data::SurveyDocument doc;
  for (auto _ : state) {
    if (data::ReadProjectFile(doc, path, messages) != 1) Fail(state, "read failed");
  }
  // The read must give back every grid row the survey was written with.
  if (doc.Grid1.RowCount() != 2 * kPoints + 2) Fail(state, "read went wrong");
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond);

}  // namespace

// This file has its own main without an application object.
BENCHMARK_MAIN();
