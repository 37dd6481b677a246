// The point plot of a big survey on the survey-data page: its points and names drawn and painted as an
// open leaves them, and its names drawn again at a new height by "적용". Each paint sets every name
// of the plot, centred on its point, so what a name costs to measure and draw shows here.

#include "bench/opened_survey.h"
#include "frame/frame_paint_box.h"
#include "main/tool_bar_pager.h"
#include "platform/text/number_format.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>


namespace {

constexpr int kSurveyDataPage = 0;  // the pager page that shows the plot

using bench::OpenedSurvey;

// The survey of the benchmark's size with its plot on view, or none when it did not open.
OpenedSurvey* PlotOnView(benchmark::State& state) {
  OpenedSurvey* s = bench::SurveyOrSkip(state, static_cast<int>(state.range(0)));
  if (!s) return nullptr;
  s->offscreen.window.aPager1()->RequestPage(kSurveyDataPage);
  QApplication::processEvents();
  return s;
}

// The plot step of an open: points, crosses and names made afresh, fitted and painted.
void BM_PlotAfterOpen(benchmark::State& state) {
  OpenedSurvey* s = PlotOnView(state);
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  for (auto _ : state) {
    if (!w.DrawMeasuredPoints().isEmpty()) state.SkipWithError("a point was not plotted");
    QApplication::processEvents();  // the plot comes to the screen
  }
  state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlotAfterOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// "적용" with a height other than the last one, so every name is made and painted afresh.
void BM_PlotApplyNameHeight(benchmark::State& state) {
  OpenedSurvey* s = PlotOnView(state);
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  const double fitted = text::StrToFloat(w.edTextHt()->text());
  const std::size_t messagesBefore = s->offscreen.messages.messages.size();
  bool larger = false;
  for (auto _ : state) {
    w.edTextHt()->setText(text::FormatFixed(larger ? fitted * 1.5 : fitted, 4));
    larger = !larger;
    w.AdvGlowButton26Click();
    QApplication::processEvents();
  }
  if (s->offscreen.messages.messages.size() != messagesBefore) state.SkipWithError("적용 refused the height");
  state.counters["points"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PlotApplyNameHeight)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
