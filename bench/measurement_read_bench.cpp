// Opening a big survey: reading the measurement file, pairing the sessions and filling the
// observation grid for 10,000 points observed twice (20,000 observations).

#include "data/measurement_file.h"
#include "data/observation_grid.h"
#include "data/session_pairing.h"
#include "data/survey_document.h"
#include "platform/ui/recording_message_port.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr int kPoints = 10000;

// One observation block as a receiver writes it: name, plane coordinates, position, quality.
void AppendObservation(std::string& out, int point, int session) {
  char buf[512];
  const double x = 545000.0 + (point % 100) * 3.217 + session * 0.004;
  const double y = 201000.0 + (point / 100) * 2.913 - session * 0.003;
  const double h = 40.0 + (point % 37) * 0.41;
  const int second = (point * 20 + (session - 1) * 3900) % 86400;
  // Precisions, PDOP and satellites vary from observation to observation as in the field; the
  // antenna height and the number of epochs stay.
  const int vary = (point * 31 + session * 17) % 97;
  std::snprintf(buf, sizeof buf,
                "%d-%d\r\n%.4f %.4f %.4f\r\n"
                ";LLH 3730.%08d 12701.%08d %.4f 24.3500 0.%04d 0.%04d 0.%04d 4 10\r\n"
                ";HDOP 0.%02d 1.%02d 1.%02d %d 2024-05-14 %02d:%02d:%02d ~ 2024-05-14 %02d:%02d:%02d 1.800\r\n",
                point, session, x, y, h, (point * 7919) % 100000000, (point * 104729) % 100000000, h + 24.35,
                40 + vary, 45 + vary, 100 + vary, 50 + vary, 20 + vary, 40 + vary, 8 + vary % 12, second / 3600,
                second / 60 % 60, second % 60, second / 3600, second / 60 % 60, (second % 60 + 9) % 60);
  out += buf;
}

class SurveyFile {
 public:
  SurveyFile() {
    std::string bytes = ";\xC5\xB8\xBF\xF8\xC3\xBC: GRS80\r\n;TH 1\r\n";
    for (int session = 1; session <= 2; ++session) {
      for (int point = 1; point <= kPoints; ++point) AppendObservation(bytes, point, session);
    }
    path_ = dir_.filePath(QStringLiteral("big.ELT"));
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                                                 static_cast<qint64>(bytes.size())) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path_));
      std::abort();
    }
    size_ = bytes.size();
  }
  const QString& Path() const { return path_; }
  std::size_t Size() const { return size_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  std::size_t size_ = 0;
};

const SurveyFile& File() {
  static const SurveyFile file;
  return file;
}

// Opening the file into a new document, as the first open of a run does.
void BM_ReadPairFill(benchmark::State& state) {
  const SurveyFile& file = File();
  ui::RecordingMessagePort messages;
  std::optional<data::SurveyDocument> document;
  std::size_t listBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    document.emplace();
    state.ResumeTiming();
    data::RecordLists lists;
    if (data::ReadMeasurementFile(file.Path(), lists, messages) != 1) state.SkipWithError("read failed");
    data::GroupSessions(lists);
    data::FillObservationGrid(lists, *document, messages);
    benchmark::DoNotOptimize(document->Grid1.RowCount());
    listBytes = lists.DataList.capacity() * sizeof(data::TGPSData) + lists.PointList.size() * sizeof(data::TSSData);
  }
  if (document->Grid1.RowCount() != 2 * kPoints + 2 || !messages.messages.empty()) state.SkipWithError("wrong grid");
  state.counters["file_MB"] = static_cast<double>(file.Size()) / 1e6;
  state.counters["lists_MB"] = static_cast<double>(listBytes) / 1e6;
}
BENCHMARK(BM_ReadPairFill)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
  const SurveyFile& file = File();
  ui::RecordingMessagePort messages;
  for (auto _ : state) {
    data::RecordLists lists;
    benchmark::DoNotOptimize(data::ReadMeasurementFile(file.Path(), lists, messages));
  }
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_Pair(benchmark::State& state) {
  ui::RecordingMessagePort messages;
  data::RecordLists read;
  data::ReadMeasurementFile(File().Path(), read, messages);
  for (auto _ : state) {
    state.PauseTiming();
    data::RecordLists lists = read;
    state.ResumeTiming();
    data::GroupSessions(lists);
    benchmark::DoNotOptimize(lists.PointList.size());
  }
}
BENCHMARK(BM_Pair)->Unit(benchmark::kMillisecond);

// Filling a grid that holds a survey of the same size already: its old texts are freed first.
void BM_Refill(benchmark::State& state) {
  ui::RecordingMessagePort messages;
  data::RecordLists lists;
  data::ReadMeasurementFile(File().Path(), lists, messages);
  data::GroupSessions(lists);
  data::SurveyDocument document;
  for (auto _ : state) {
    data::FillObservationGrid(lists, document, messages);
    benchmark::DoNotOptimize(document.Grid1.RowCount());
  }
}
BENCHMARK(BM_Refill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
