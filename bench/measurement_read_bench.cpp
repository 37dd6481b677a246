// Opening a big survey: reading the measurement file, pairing the sessions and filling the
// observation grid for 10,000 points observed twice (20,000 observations).

#include "bench/survey_generator.h"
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

using bench::SurveyFile;

const SurveyFile& File() {
  static const SurveyFile file(kPoints);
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

// A receiver that reconnects before every point: as many heads as points. The time must grow with the
// file, not with the square of the number of heads.
void BM_ReadWithANewConnectionForEveryPoint(benchmark::State& state) {
  const SurveyFile file(static_cast<int>(state.range(0)), 1);
  ui::RecordingMessagePort messages;
  std::size_t heads = 0;
  for (auto _ : state) {
    data::RecordLists lists;
    if (data::ReadMeasurementFile(file.Path(), lists, messages) != 1) state.SkipWithError("read failed");
    heads = lists.HeadList.size();
  }
  state.counters["heads"] = static_cast<double>(heads);
}
BENCHMARK(BM_ReadWithANewConnectionForEveryPoint)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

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
