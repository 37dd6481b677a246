#pragma once
// A big generated survey opened through the main window, one per size for the whole run of a
// benchmark program: the open of 100,000 points is not what is measured.

#include "bench/offscreen_window.h"
#include "bench/survey_generator.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace bench {

struct OpenedSurvey {
  explicit OpenedSurvey(int points) : file(points) {
    offscreen.window.resize(1400, 900);
    offscreen.window.show();
    QApplication::processEvents();
    opened = offscreen.window.OpenMeasurementFile(file.Path()) == 1;
    QApplication::processEvents();
  }
  SurveyFile file;
  OffscreenWindow offscreen;
  bool opened = false;
};

inline OpenedSurvey& Survey(int points) {
  // Left to the end of the process: a window must not outlive the application object.
  static auto* surveys = new std::map<int, std::unique_ptr<OpenedSurvey>>;
  auto& s = (*surveys)[points];
  if (!s) s = std::make_unique<OpenedSurvey>(points);
  return *s;
}

// The survey of `points` points, or none, the benchmark skipped, when it did not open.
inline OpenedSurvey* SurveyOrSkip(benchmark::State& state, int points) {
  OpenedSurvey& s = Survey(points);
  if (s.opened) return &s;
  state.SkipWithError("open failed");
  return nullptr;
}

}  // namespace bench
