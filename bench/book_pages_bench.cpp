// Building and printing the record books of a big survey opened through the main window, with the
// book's page of the window on view as when a surveyor pages through it.
//
// Page 2 against the last full page shows whether a page costs the same wherever it lies in the book;
// the whole observation record printed to a PDF file at two sizes shows whether a book grows linearly.

#include "bench/opened_survey.h"
#include "data/checks.h"
#include "frame/frame_paint_box.h"
#include "main/tool_bar_pager.h"
#include "platform/cad/drawing_view.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kObservationBook = 3;  // pager pages of the two books
constexpr int kResultBook = 4;

using bench::OpenedSurvey;

// The last page that holds as many entries as a further page can.
int LastFullPage(int total, int entries, int first, int further) {
  if (entries < first + further) return 1;
  const int full = 1 + (entries - first) / further;
  return full < total ? full : total;
}

enum class Book { Observation, Result };
enum class Which { Second, LastFull };

void BuildPage(benchmark::State& state, Book book, Which which) {
  OpenedSurvey* s = bench::SurveyOrSkip(state, static_cast<int>(state.range(0)));
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  data::SurveyDocument& doc = w.Document();
  const bool observation = book == Book::Observation;
  w.aPager1()->RequestPage(observation ? kObservationBook : kResultBook);
  QApplication::processEvents();

  const int total = observation ? doc.lbl02_tot_pg.Tag : doc.lbl03_tot_pg.Tag;
  int entries = 0;
  if (observation) {
    for (int i = 1; i < doc.Grid1.RowCount(); i += 2) entries += data::IsPrintablePair(doc.Grid1, i) ? 1 : 0;
  } else {
    entries = doc.Grid3.RowCount() - 2;
  }
  const int page = which == Which::Second
                       ? 2
                       : (observation ? LastFullPage(total, entries, data::kObservationFirstPagePairs,
                                                     data::kObservationFurtherPagePairs)
                                      : LastFullPage(total, entries, data::kResultFirstPagePoints,
                                                     data::kResultFurtherPagePoints));
  int& built = observation ? doc.ObservationHeader.PageIndex : doc.ResultHeader.PageIndex;
  for (auto _ : state) {
    built = 0;  // or the builder would find the page built already
    if (observation) {
      w.ShowObservationPage(page);
    } else {
      w.ShowResultPage(page);
    }
    QApplication::processEvents();  // the page comes to the screen
  }
  if (built != page) state.SkipWithError("page not built");
  state.counters["page"] = page;
  state.counters["pages"] = total;
}

void BM_ObservationPage2(benchmark::State& state) { BuildPage(state, Book::Observation, Which::Second); }
void BM_ObservationLastFullPage(benchmark::State& state) { BuildPage(state, Book::Observation, Which::LastFull); }
void BM_ResultPage2(benchmark::State& state) { BuildPage(state, Book::Result, Which::Second); }
void BM_ResultLastFullPage(benchmark::State& state) { BuildPage(state, Book::Result, Which::LastFull); }
BENCHMARK(BM_ObservationPage2)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ObservationLastFullPage)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ResultPage2)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ResultLastFullPage)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Every page of both books of a survey built once, in order, as pressing "다음" through a book never
// paged before does: no value of a page was set before, so none is known to any cache. Each page comes
// to the screen before the next is built. Besides the whole, the build of a page alone is counted.
void BM_EveryPageOfBothBooks(benchmark::State& state) {
  OpenedSurvey* s = bench::SurveyOrSkip(state, static_cast<int>(state.range(0)));
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  data::SurveyDocument& doc = w.Document();
  const int observationPages = doc.lbl02_tot_pg.Tag;
  const int resultPages = doc.lbl03_tot_pg.Tag;
  using Clock = std::chrono::steady_clock;
  Clock::duration building{}, all{};
  auto build = [&building](auto&& show) {
    const Clock::time_point start = Clock::now();
    show();
    building += Clock::now() - start;
    QApplication::processEvents();  // the page comes to the screen
  };
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    doc.ObservationHeader.PageIndex = 0;  // the book not paged yet: entering it may build page 1
    w.aPager1()->RequestPage(kObservationBook);
    QApplication::processEvents();
    for (int page = 1; page <= observationPages; ++page) build([&] { w.ShowObservationPage(page); });
    doc.ResultHeader.PageIndex = 0;
    w.aPager1()->RequestPage(kResultBook);
    QApplication::processEvents();
    for (int page = 1; page <= resultPages; ++page) build([&] { w.ShowResultPage(page); });
    all += Clock::now() - start;
  }
  if (doc.ObservationHeader.PageIndex != observationPages || doc.ResultHeader.PageIndex != resultPages) {
    state.SkipWithError("a page was not built");
  }
  const double pages = static_cast<double>(observationPages + resultPages) * static_cast<double>(state.iterations());
  auto msPerPage = [pages](Clock::duration d) {
    return pages > 0 ? std::chrono::duration<double, std::milli>(d).count() / pages : 0.0;
  };
  state.counters["pages"] = observationPages + resultPages;
  state.counters["ms_per_page"] = msPerPage(all);
  state.counters["build_ms_per_page"] = msPerPage(building);
}
BENCHMARK(BM_EveryPageOfBothBooks)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A full result page drawn again in its view at the scale it is first shown at and zoomed in by wheel
// steps (the argument): each repaint at a new scale sets every text of the page afresh.
void BM_ResultPageRepaint(benchmark::State& state) {
  OpenedSurvey* s = bench::SurveyOrSkip(state, 2000);
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  w.aPager1()->RequestPage(kResultBook);
  QApplication::processEvents();
  w.Document().ResultHeader.PageIndex = 0;
  w.ShowResultPage(2);
  QApplication::processEvents();
  cad::DrawingView* view = w.ResultView->sgPaintBox();
  const double zoomed = view->Scale() * std::pow(1.2, static_cast<double>(state.range(0)));
  bool in = false;
  for (auto _ : state) {
    // One wheel step in and out again: a scale other than the last one, or the view would show the
    // picture it keeps.
    view->SetScale(in ? zoomed * 1.2 : zoomed);
    in = !in;
    view->repaint();
  }
  state.counters["pixels_per_mm"] = zoomed;
}
BENCHMARK(BM_ResultPageRepaint)->Arg(0)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// "인쇄" of the whole observation record into a PDF file.
void BM_PrintObservationBookToPdf(benchmark::State& state) {
  OpenedSurvey* s = bench::SurveyOrSkip(state, static_cast<int>(state.range(0)));
  if (!s) return;
  app::TF1& w = s->offscreen.window;
  w.aPager1()->RequestPage(kObservationBook);
  QApplication::processEvents();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
  w.beforePrintJob = [&pdf](QPrinter& printer, const QString&) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  const std::size_t messagesBefore = s->offscreen.messages.messages.size();
  for (auto _ : state) {
    w.AdvGlowButton11Click();
    QApplication::processEvents();
  }
  if (s->offscreen.messages.messages.size() != messagesBefore) state.SkipWithError("the print reported a failure");
  state.counters["pages"] = w.Document().lbl02_tot_pg.Tag;
  state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
}
BENCHMARK(BM_PrintObservationBookToPdf)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
