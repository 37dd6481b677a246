// The print commands of the main window, printed to PDF files and read back with poppler: jobs, their
// titles and pages, the rectangle every page of a book lands in, and what each failure leaves behind.
#include "main/main_window.h"

#include "bench/survey_generator.h"
#include "frame/frame_paint_box.h"
#include "frame/frame_print.h"
#include "main/print_commands.h"
#include "main/tool_bar_pager.h"
#include "book_print_support.h"
#include "main_window_fixture.h"
#include "platform/cad/drawing_formats.h"
#include "platform/cad/dxf_writer.h"
#include "qt_printers.h"
#include "tests/frame/pdf_probe.h"
#include "tests/support/file_size_limit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace main_window_test {
namespace {

using Kind = ui::RecordedMessage::Kind;
// The one message box a failed print command is expected to record: plain kind, no caption, only
// this text. Tests compare the whole list of boxes against it, so a second box or a different kind
// fails them.
const ui::RecordedMessage kPrintError{Kind::Plain, QString(), QStringLiteral("Error - Print")};

// A generated survey of 80 points, every one passing the checks: 5 pages of observation record
// (11 + 4 x 22 pairs) and 3 pages of result book (17 + 2 x 34 rows).
constexpr int kBigSurveyPoints = 80;

// One print job as the fixture sees it when the job starts: the title the window passed, and the
// PDF it was routed to. The path is empty for a job made to fail, so a test must not read that
// job's PDF.
struct Job {
  QString title;
  QString pdf;
};

// Each test gets a fresh temporary folder, job list and failing set. Windows made through
// RouteJobs have their jobs routed to numbered PDFs. Windows made with MakeWithSurvey alone print
// wherever runPrinterSetup left the printer.
class PrintCommandsTest : public MainWindowFixture {
 protected:
  // Every check reads printed PDFs back, so without poppler the whole test is skipped. Every
  // routed job path is built inside dir, so the folder must exist first.
  void SetUp() override {
    if (!frame::test::PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
    ASSERT_TRUE(dir.isValid());
  }

  // Every job goes to a PDF file of its own; a job numbered in failingJobs goes where no file can be
  // made, so the printer refuses to start it.
  std::unique_ptr<app::TF1> RouteJobs(std::unique_ptr<app::TF1> w) {
    // Called with the window's own printer and the job title just before the job starts. The job
    // number is the count of jobs recorded so far. For example, the third job sees jobs.size() ==
    // 2, checks failingJobs for 2 and writes job2.pdf.
    w->beforePrintJob = [this](QPrinter& printer, const QString& title) {
      const bool fail = failingJobs.count(static_cast<int>(jobs.size())) != 0;
      const QString pdf = dir.filePath(QStringLiteral("job%1.pdf").arg(jobs.size()));
      printer.setOutputFormat(QPrinter::PdfFormat);
      // A file inside a folder that does not exist cannot be created, which is what makes the
      // printer refuse the job.
      printer.setOutputFileName(fail ? dir.filePath(QStringLiteral("no/such/folder/job.pdf")) : pdf);
      // A failed job is recorded too, so later jobs keep their numbers and its title can still be
      // checked.
      jobs.push_back({title, fail ? QString() : pdf});
    };
    return w;
  }

  // exeDir defaults to the program's own folder; tests that change a page template pass a copy
  // instead.
  std::unique_ptr<app::TF1> MakePrintingWithSurvey(const QString& survey,
                                                   const QString& exeDir = QStringLiteral(APP_DIR)) {
    return RouteJobs(MakeWithSurvey(survey, exeDir));
  }

  // An unreadable PDF fails the test without stopping it and yields a default PdfInfo, so the
  // comparisons that follow fail instead of reading nothing.
  static frame::test::PdfInfo Pdf(const QString& path) {
    const auto info = frame::test::ReadPdfInfo(path);
    EXPECT_TRUE(info.has_value()) << path.toStdString();
    return info.value_or(frame::test::PdfInfo{});
  }

  // Runs `look` as each job begins, then routes the job as before.
  static void LookAtJobStart(app::TF1& w, std::function<void()> look) {
    // The previous hook is captured by value and called after look, so the look sees the screen as
    // the job begins and the job is still routed. It must wrap a hook that is set, since calling
    // an empty std::function throws.
    w.beforePrintJob = [route = w.beforePrintJob, look](QPrinter& printer, const QString& title) {
      look();
      route(printer, title);
    };
  }

  // Presses a command where it sits: on its book's page of the command bar, which builds the book's
  // current page as the pager enters it.
  static void ClickOnItsPage(app::TF1& w, const char* button) {
    // The command-bar page of each current-page and whole-book command. These are the same pages
    // the placement test checks. Any other button fails the lookup and must be pressed with Click.
    static const std::map<std::string, int> kPagerPageOf = {{"AdvGlowButton4", 2},  {"AdvGlowButton6", 3},
                                                            {"AdvGlowButton11", 3}, {"AdvGlowButton7", 4},
                                                            {"AdvGlowButton9", 4}};
    const auto page = kPagerPageOf.find(button);
    ASSERT_NE(page, kPagerPageOf.end()) << button;
    // The test asserts that the pager really entered the page, so a command is never pressed on a
    // page that was not built.
    w.aPager1()->RequestPage(page->second);
    ASSERT_EQ(w.aPager1()->ActivePageIndex(), page->second);
    Click(w, button);
  }

  // True only while an override cursor is set and it is the wait cursor; the tests read it from
  // inside the job-start hook.
  static bool WaitCursorShown() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
  }

  // Nothing of a print is left on screen: the wait panel is down, the cursor is back, the view shows.
  static void ExpectScreenPutBack(app::TF1& w, frame::TframePaintBox* view) {
    // A null override cursor means every cursor pushed for the print was popped again, not just
    // the last one.
    EXPECT_FALSE(w.PnlMsg()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(view->sgPaintBox()->isHidden());
  }

  // A fresh temporary folder per test, holding the routed job PDFs and the files tests choose in
  // printer setup.
  QTemporaryDir dir;
  std::vector<Job> jobs;
  // Zero-based numbers of the jobs to refuse, matched against the job count when each job starts.
  std::set<int> failingJobs;
};

// Where each command sits: its caption and the command-bar page that holds it (-1: beside the pages,
// reachable from every page).
TEST(PrintButtonsTest, EachCommandSitsOnItsPageUnderItsCaption) {
  // The window is built directly with recording ports and no survey, because captions and
  // placement do not depend on data.
  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock{45500.25};
  app::TF1 w(app::Ports{messages, dialogs, shell, clock}, QStringLiteral(APP_DIR), QStringList{});
  auto* pages = w.aPager1()->findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  // pageOf climbs from the button to the ancestor that is a direct child of the stacked widget and
  // returns that page's index. A button outside every page, such as the printer setup button,
  // gives -1.
  auto pageOf = [pages](const QWidget* button) {
    for (const QWidget* p = button; p; p = p->parentWidget()) {
      if (p->parentWidget() == pages) return pages->indexOf(const_cast<QWidget*>(p));
    }
    return -1;
  };
  struct Case {
    const char* button;
    QString caption;
    int page;
  };
  // The setup button has an empty caption; it shows only an icon and a tooltip, which are checked
  // after the loop.
  const Case cases[] = {
      {"AdvGlowButton3", QStringLiteral("DXF 저장"), 0},   {"AdvGlowButton22", QStringLiteral("전체 인쇄"), 0},
      {"AdvGlowButton4", QStringLiteral("인쇄"), 2},       {"AdvGlowButton6", QStringLiteral("현재면 인쇄"), 3},
      {"AdvGlowButton11", QStringLiteral("인쇄"), 3},      {"AdvGlowButton7", QStringLiteral("현재면 인쇄"), 4},
      {"AdvGlowButton9", QStringLiteral("인쇄"), 4},       {"AdvGlowButton21", QString(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const auto* b = w.findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), c.caption);
    EXPECT_EQ(pageOf(b), c.page);
    // Even the button at -1 must lie inside the pager widget, just not inside one of its pages.
    EXPECT_TRUE(w.aPager1()->isAncestorOf(b));
  }
  // Already asserted non-null inside the loop, so it is dereferenced directly.
  const auto* setup = w.findChild<QPushButton*>(QStringLiteral("AdvGlowButton21"));
  EXPECT_FALSE(setup->icon().isNull());
  EXPECT_EQ(setup->toolTip(), QStringLiteral("프린터 설정"));
}

// view is a pointer to a member of the window, so one table covers three views, read through
// w.get()->*c.view.
struct CurrentPageCase {
  const char* button;
  frame::TframePaintBox* app::TF1::*view;
  QString title;
};

// One current-page command per book, with the title its job and its PDF must carry.
const CurrentPageCase kCurrentPageCases[] = {
    {"AdvGlowButton4", &app::TF1::CoverView, QStringLiteral("표지")},
    {"AdvGlowButton6", &app::TF1::ObservationView, QStringLiteral("관측기로부")},
    {"AdvGlowButton7", &app::TF1::ResultView, QStringLiteral("결과부")},
};

TEST_F(PrintCommandsTest, CurrentPageIsOneJobOfOnePageUnderTheBookTitle) {
  auto w = MakePrintingWithSurvey(kExampleSurvey);
  // All three commands run on the same window; jobs is cleared each time, so jobs[0] is always
  // this command's job.
  for (const auto& c : kCurrentPageCases) {
    SCOPED_TRACE(c.button);
    jobs.clear();
    frame::TframePaintBox* view = w.get()->*c.view;
    bool viewHidden = false, waitCursor = false;
    // Records, at the moment the job starts, whether the view is hidden and the wait cursor is up,
    // i.e. what is on screen while printing.
    LookAtJobStart(*w, [&] {
      viewHidden = view->sgPaintBox()->isHidden();
      waitCursor = WaitCursorShown();
    });
    ClickOnItsPage(*w, c.button);
    EXPECT_TRUE(viewHidden);
    EXPECT_TRUE(waitCursor);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, c.title);
    const auto pdf = Pdf(jobs[0].pdf);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.title, c.title);
    EXPECT_EQ(pdf.paper, QStringLiteral("A4"));
    // The printer is left in portrait after a current-page job.
    EXPECT_EQ(w->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    ExpectScreenPutBack(*w, view);
  }
  // Three prints in a row must raise no message box at all.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintCommandsTest, AFailedCurrentPagePutsTheScreenBackAndSaysSo) {
  auto w = MakePrintingWithSurvey(kExampleSurvey);
  for (const auto& c : kCurrentPageCases) {
    SCOPED_TRACE(c.button);
    messages.messages.clear();
    // jobs is not cleared in this loop, so the job to refuse is the next number: 0, then 1, then
    // 2.
    failingJobs = {static_cast<int>(jobs.size())};
    ClickOnItsPage(*w, c.button);
    EXPECT_EQ(Boxes(), std::vector<ui::RecordedMessage>{kPrintError});
    ExpectScreenPutBack(*w, w.get()->*c.view);
  }
  // The printer takes the next job as if nothing had happened.
  failingJobs.clear();
  jobs.clear();
  // The cover command is pressed directly, not through its pager page, after three failures.
  Click(*w, "AdvGlowButton4");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(Pdf(jobs[0].pdf).pages, 1);
}

// One whole-book print: which command, which survey, the page shown beforehand, and the page count
// the book must have.
struct WholeBookCase {
  const char* name;
  const char* button;
  QString survey;
  int startPage;  // the page shown when the print begins
  int expectedTotal;
  QString title;
};

TEST_F(PrintCommandsTest, WholeBookIsOneJobOfEveryPageAndEndsOnPageOne) {
  // The generated survey has at least three pages in both books, which the cases starting on page
  // 3 need.
  bench::SurveyFile big(kBigSurveyPoints);
  const WholeBookCase cases[] = {
      {"observation record of one page", "AdvGlowButton11", kSmallSurvey, 1, 1, QStringLiteral("관측기로부")},
      {"result book of one page", "AdvGlowButton9", kSmallSurvey, 1, 1, QStringLiteral("결과부")},
      {"observation record from page 3", "AdvGlowButton11", big.Path(), 3, 5, QStringLiteral("관측기로부")},
      {"result book from page 3", "AdvGlowButton9", big.Path(), 3, 3, QStringLiteral("결과부")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    jobs.clear();
    // Each case gets a new window, so the page shown and the totals come only from that case's
    // survey.
    auto w = MakePrintingWithSurvey(c.survey);
    // Picks the document fields and the on-screen label of the observation record; otherwise those
    // of the result book.
    const bool observation = QByteArray(c.button) == "AdvGlowButton11";
    data::SurveyDocument& doc = w->Document();
    data::PageLabel& current = observation ? doc.lbl02_cur_pg : doc.lbl03_cur_pg;
    const data::PageLabel& total = observation ? doc.lbl02_tot_pg : doc.lbl03_tot_pg;
    // The page whose drawing the frame holds now; the draw hook reads it to learn which page is
    // being printed.
    int& builtPage = observation ? doc.ObservationHeader.PageIndex : doc.ResultHeader.PageIndex;
    auto* label = w->findChild<QLabel*>(observation ? QStringLiteral("lbl02_cur_pg") : QStringLiteral("lbl03_cur_pg"));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(total.Tag, c.expectedTotal);

    // Setting the label and showing the page starts the print in the middle of the book; the
    // assertion confirms the frame really built that page.
    current.Set(c.startPage);
    observation ? w->ShowObservationPage(c.startPage) : w->ShowResultPage(c.startPage);
    ASSERT_EQ(builtPage, c.startPage);

    bool waitPanelShown = false, waitCursor = false;
    LookAtJobStart(*w, [&] {
      waitPanelShown = w->PnlMsg()->isVisible();
      waitCursor = WaitCursorShown();
    });
    std::vector<int> drawnPages;
    // Records the page the frame has built each time a page is drawn, then draws it normally, so
    // the PDF stays complete.
    w->drawBookPage = [&](QPainter& painter, const cad::Drawing& drawing, const frame::PrintRect& rect) {
      drawnPages.push_back(builtPage);
      frame::DrawPage(painter, drawing, rect);
    };
    Click(*w, c.button);

    EXPECT_TRUE(waitPanelShown);
    EXPECT_TRUE(waitCursor);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, c.title);
    const auto pdf = Pdf(jobs[0].pdf);
    EXPECT_EQ(pdf.pages, c.expectedTotal);
    EXPECT_EQ(pdf.title, c.title);
    std::vector<int> everyPage;
    for (int p = 1; p <= c.expectedTotal; ++p) everyPage.push_back(p);
    // Every page exactly once and in order, whatever page was shown. For example, the result book
    // of the big survey started on page 3 gives {1, 2, 3}.
    EXPECT_EQ(drawnPages, everyPage);

    // After the job the frame, the label's tag and caption, and the label on screen all stand on
    // page 1.
    EXPECT_EQ(builtPage, 1);
    EXPECT_EQ(current.Tag, 1);
    EXPECT_EQ(current.Caption, QStringLiteral("1"));
    EXPECT_EQ(label->text(), QStringLiteral("1"));
    EXPECT_TRUE(Boxes().empty());
    ExpectScreenPutBack(*w, observation ? w->ObservationView : w->ResultView);
  }
}

// A folder of the program's data files of its own, for a test to change.
QString ExeDirCopy(const QTemporaryDir& dir) {
  // Only files matching *.dll are copied; QFile::copy does not overwrite, so the target folder
  // must be new, and each caller passes an empty temporary folder.
  const QString exeDir = dir.filePath(QStringLiteral("exe"));
  EXPECT_TRUE(QDir().mkpath(exeDir));
  for (const QString& name : QDir(QStringLiteral(APP_DIR)).entryList({QStringLiteral("*.dll")}, QDir::Files)) {
    EXPECT_TRUE(QFile::copy(QDir(QStringLiteral(APP_DIR)).filePath(name), QDir(exeDir).filePath(name)));
  }
  return exeDir;
}

// The program's data files with one page template reaching 20 mm past the right edge of its sheet, as
// a text that runs over the frame makes a page: that page's drawing is wider than the others.
QString ExeDirWithAWiderSheet(const QTemporaryDir& dir, const QString& sheet) {
  const QString exeDir = ExeDirCopy(dir);
  const QString file = QDir(exeDir).filePath(sheet);
  // The template's bytes are read by a lambda called on the spot and parsed into a drawing.
  std::unique_ptr<cad::Drawing> page = cad::ReadTemplateDrawing([&] {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }());
  cad::Entity past;
  // A single point adds no word to the page but stretches the drawing's extent, so the printed
  // words of both prints can still be compared one by one.
  past.shape = cad::PointShape{{230.0, 150.0, 0.0}};
  page->AddEntity(past);
  EXPECT_TRUE(QFile::remove(file));
  // The changed drawing goes back under the template's own name, so the window built on this
  // folder loads it.
  cad::SaveDxfFile(*page, file);
  return exeDir;
}

// Why two printed pages differ in a word's text, place or size; empty when every word of one stands
// where the same word of the other does.
QString PrintedDifference(const std::vector<Word>& a, const std::vector<Word>& b) {
  // Each coordinate may differ by under 0.02 mm. Words are compared pairwise in order, so the same
  // words in another order count as different.
  constexpr double kSameMm = 0.02;
  // A difference in count is reported before any word, e.g. "40 words against 39".
  if (a.size() != b.size()) return QStringLiteral("%1 words against %2").arg(a.size()).arg(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A pair matches only if the texts are equal and left, right, middle and height each lie
    // within the tolerance. For example, left edges of 10.00 and 10.03 mm do not match.
    const bool same = a[i].text == b[i].text && std::abs(a[i].left - b[i].left) < kSameMm &&
                      std::abs(a[i].right - b[i].right) < kSameMm && std::abs(a[i].middle - b[i].middle) < kSameMm &&
                      std::abs(a[i].height - b[i].height) < kSameMm;
    if (!same) {
      // Only the first differing pair is reported, with both words' positions in millimetres.
      return QStringLiteral("\"%1\" from x %2 to %3 mm at y %4, %5 mm high, against \"%6\" from x %7 to %8 mm at y %9, "
                            "%10 mm high")
          .arg(a[i].text).arg(a[i].left).arg(a[i].right).arg(a[i].middle).arg(a[i].height)
          .arg(b[i].text).arg(b[i].left).arg(b[i].right).arg(b[i].middle).arg(b[i].height);
    }
  }
  return {};
}

// However wide one page's drawing is, every page of the whole book prints at 1:1 where "현재면 인쇄"
// prints it, neither stretched nor squeezed to the rectangle of another page.
TEST_F(PrintCommandsTest, EveryPageOfAWholeBookPrintsWhereTheCurrentPagePrintsIt) {
  bench::SurveyFile big(kBigSurveyPoints);
  struct Case {
    const char* name;
    const char* widerSheet;
    const char* printBook;
    const char* printCurrent;
    const char* next;
    int pages;
  };
  // widerSheet is the template made wider; next is the command that moves the book one page on.
  // f0022.dll covers every page after the first.
  const Case cases[] = {
      {"observation record, its first page wider", "f0021.dll", "AdvGlowButton11", "AdvGlowButton6",
       "AdvGlowButton18", 5},
      {"result book, its first page wider", "f0031.dll", "AdvGlowButton9", "AdvGlowButton7", "AdvGlowButton28", 3},
      {"observation record, its further pages wider", "f0022.dll", "AdvGlowButton11", "AdvGlowButton6",
       "AdvGlowButton18", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jobs.clear();
    QTemporaryDir exe;
    ASSERT_TRUE(exe.isValid());
    // Each case gets its own copy of the data files and its own window, so a widened template
    // never reaches another case.
    auto w = MakePrintingWithSurvey(big.Path(), ExeDirWithAWiderSheet(exe, QString::fromLatin1(c.widerSheet)));
    // The whole book is printed first as job 0; afterwards the book stands on page 1.
    ClickOnItsPage(*w, c.printBook);
    ASSERT_EQ(jobs.size(), 1u);
    const QString book = jobs[0].pdf;
    ASSERT_EQ(Pdf(book).pages, c.pages);

    for (int p = 1; p <= c.pages; ++p) {
      SCOPED_TRACE(testing::Message() << "page " << p);
      // Page 1 is already shown after the whole-book print; every later page is reached by one
      // press of next.
      if (p > 1) Click(*w, c.next);
      Click(*w, c.printCurrent);
      // One job for the book plus one current-page job per page printed so far.
      ASSERT_EQ(jobs.size(), static_cast<std::size_t>(p + 1));
      // Only the first page of the single-page job is read; an empty word list would make the
      // comparison prove nothing.
      const std::vector<Word> alone = WordsOfPage(jobs.back().pdf, 1);
      ASSERT_FALSE(alone.empty());
      // Page p of the book against the same page printed on its own.
      const QString difference = PrintedDifference(WordsOfPage(book, p), alone);
      EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
    }
    EXPECT_TRUE(Boxes().empty());
  }
}

TEST_F(PrintCommandsTest, APageTotalOfZeroPrintsOneEmptyPage) {
  auto w = MakePrintingWithSurvey(kExampleSurvey);
  // The result book's total is forced to zero after loading, and the command handler is called
  // directly.
  w->Document().lbl03_tot_pg.Set(0);
  int drawn = 0;
  // Counts page draws without drawing, to prove that no page is drawn for a total of zero.
  w->drawBookPage = [&](QPainter&, const cad::Drawing&, const frame::PrintRect&) { ++drawn; };
  w->AdvGlowButton9Click();
  ASSERT_EQ(jobs.size(), 1u);
  // The job still yields a PDF of one page, with nothing drawn on it, and the book is reset to
  // page 1.
  EXPECT_EQ(Pdf(jobs[0].pdf).pages, 1);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(w->Document().ResultHeader.PageIndex, 1);
  EXPECT_EQ(w->Document().lbl03_cur_pg.Tag, 1);
  EXPECT_TRUE(Boxes().empty());
}

// A job that fails part-way leaves the frame on the page it built last; the labelled page is built
// again, so "현재면 인쇄" prints the page its label names, and the next whole book prints.
TEST_F(PrintCommandsTest, AfterAFailedWholeBookTheCurrentPagePrintsTheLabelledPage) {
  // 6 pages of observation record and 5 of result book: neither ends on page 3 or 4.
  bench::SurveyFile big(120);
  // current points to the page label within the document and view to the book's view within the
  // window, so one lambda serves both books.
  struct Book {
    const char* name;
    const char* printBook;
    const char* printCurrent;
    const char* next;
    data::PageLabel data::SurveyDocument::*current;
    frame::TframePaintBox* app::TF1::*view;
    int pages;
  };
  const Book books[] = {
      {"observation record", "AdvGlowButton11", "AdvGlowButton6", "AdvGlowButton18",
       &data::SurveyDocument::lbl02_cur_pg, &app::TF1::ObservationView, 6},
      {"result book", "AdvGlowButton9", "AdvGlowButton7", "AdvGlowButton28", &data::SurveyDocument::lbl03_cur_pg,
       &app::TF1::ResultView, 5},
  };
  // The job is refused at its start, the fourth page drawn throws, or the file may grow only to
  // 4096 bytes while the book prints.
  enum class Failure { kJobRefused, kPageFour, kDiskFull };
  const std::pair<const char*, Failure> failures[] = {
      {"the job does not start", Failure::kJobRefused},
      {"page 4 cannot be drawn", Failure::kPageFour},
      {"the disk fills", Failure::kDiskFull},
  };
  // Each case runs in its own window; a case that stops early leaves the others to run.
  const auto failThenPrintCurrentPage = [&](const Book& b, const char* what, Failure failure) {
    SCOPED_TRACE(testing::Message() << b.name << ": " << what);
    jobs.clear();
    messages.messages.clear();
    auto w = MakePrintingWithSurvey(big.Path());
    data::SurveyDocument& doc = w->Document();
    // Printing the current page first enters the book's pager page and builds page 1; two presses
    // of next bring the label to 3.
    ClickOnItsPage(*w, b.printCurrent);
    Click(*w, b.next);
    Click(*w, b.next);
    ASSERT_EQ((doc.*b.current).Tag, 3);
    // The page label expected as one word on the printed page, e.g. "3/6" for the observation
    // record.
    const QString label = QStringLiteral("3/%1").arg(b.pages);

    // The whole-book job is the next job number, after the current-page job already recorded, so
    // only that job is refused.
    failingJobs = failure == Failure::kJobRefused ? std::set<int>{static_cast<int>(jobs.size())} : std::set<int>{};
    int page = 0;
    // page counts the pages drawn in this job; the fourth draw lies past the labelled page 3.
    w->drawBookPage = [&](QPainter& painter, const cad::Drawing& drawing, const frame::PrintRect& rect) {
      if (++page == 4 && failure == Failure::kPageFour) throw std::runtime_error("the page could not be drawn");
      frame::DrawPage(painter, drawing, rect);
    };
    {
      // The size limit lives only for the click inside these braces, so the checks and the later
      // prints run without it.
      std::optional<test_support::FileSizeLimit> full;
      if (failure == Failure::kDiskFull) {
        full.emplace(4096);
        ASSERT_TRUE(full->ok());
      }
      Click(*w, b.printBook);
    }
    EXPECT_EQ(Boxes(), std::vector<ui::RecordedMessage>{kPrintError});
    // The label's tag and caption still say 3 although the job built pages beyond it.
    EXPECT_EQ((doc.*b.current).Tag, 3);
    EXPECT_EQ((doc.*b.current).Caption, QStringLiteral("3"));
    if (failure != Failure::kJobRefused) {
      EXPECT_GE(page, 4);  // the job went past the labelled page
    }
    ExpectScreenPutBack(*w, (*w).*b.view);

    messages.messages.clear();
    failingJobs.clear();
    // Clearing the hook makes later prints draw pages the default way.
    w->drawBookPage = nullptr;
    const std::size_t jobsBefore = jobs.size();
    Click(*w, b.printCurrent);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(jobs.size(), jobsBefore + 1);
    EXPECT_EQ(Pdf(jobs.back().pdf).pages, 1);
    const std::vector<Word> printed = WordsOfPage(jobs.back().pdf, 1);
    // The label text appears on the page only if the labelled page was built again, not the page
    // the failed job built last.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const Word& word) { return word.text == label; }))
        << "no page label " << label.toStdString() << " on the printed page";

    // The next print finds the printer free and prints the whole book.
    Click(*w, b.printBook);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(jobs.size(), jobsBefore + 2);
    EXPECT_EQ(Pdf(jobs.back().pdf).pages, b.pages);
    // A successful whole-book print ends on page 1.
    EXPECT_EQ((doc.*b.current).Tag, 1);
  };
  for (const Book& b : books) {
    // Two books times three failures gives six runs, each in its own window.
    for (const auto& [what, failure] : failures) failThenPrintCurrentPage(b, what, failure);
  }
}

TEST_F(PrintCommandsTest, PrintAllWithoutDataOnlyWarns) {
  // No survey is loaded, so the print-all command has nothing to print.
  auto w = RouteJobs(Make());
  Click(*w, "AdvGlowButton22");
  EXPECT_TRUE(jobs.empty());
  EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{
                         {Kind::Warning, QStringLiteral("주의"), QStringLiteral("자료가 없습니다")}}));
}

TEST_F(PrintCommandsTest, PrintAllPrintsTheThreeBooksInOrderAndGoesOnAfterAFailure) {
  struct Case {
    const char* name;
    std::set<int> failing;
  };
  // The second case refuses job 0, which is the cover.
  const Case cases[] = {{"all print", {}}, {"the cover fails", {0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    jobs.clear();
    failingJobs = c.failing;
    auto w = MakePrintingWithSurvey(kExampleSurvey);
    const data::SurveyDocument& doc = w->Document();
    Click(*w, "AdvGlowButton22");

    // Three jobs even when the cover fails: a failure does not stop the other two books.
    ASSERT_EQ(jobs.size(), 3u);
    const QString titles[] = {QStringLiteral("표지"), QStringLiteral("관측기로부"), QStringLiteral("결과부")};
    // Page counts are read from the document's totals after printing, so they match whatever
    // survey was loaded.
    const int pages[] = {1, doc.lbl02_tot_pg.Tag, doc.lbl03_tot_pg.Tag};
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(jobs[j].title, titles[j]) << j;
      // A refused job has no PDF to read; only its title is checked.
      if (c.failing.count(j)) continue;
      const auto pdf = Pdf(jobs[j].pdf);
      EXPECT_EQ(pdf.pages, pages[j]) << j;
      EXPECT_EQ(pdf.title, titles[j]) << j;
    }
    // A failure gives exactly one error box, not one per remaining job.
    EXPECT_EQ(Boxes(), c.failing.empty() ? std::vector<ui::RecordedMessage>{}
                                         : std::vector<ui::RecordedMessage>{kPrintError});
  }
}

// The printer setup as the user would leave it: no usable printer at all (no printer installed and no
// output file), or printing to a PDF file.
void ChooseNoPrinter(QPrinter& printer) {
  // Leaves the printer set to PDF output with no file to write.
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::PdfFormat);
}

// Returns a setup step that points the printer at the given PDF file.
std::function<void(QPrinter&)> ChoosePdfFile(const QString& file) {
  return [file](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  };
}

TEST_F(PrintCommandsTest, AJobWithoutAPrinterLeavesThePrinterReadyForTheSetupAndEveryCommand) {
  bench::SurveyFile big(kBigSurveyPoints);
  // The window is not routed, so its jobs go wherever the printer setup leaves the printer.
  auto w = MakeWithSurvey(big.Path());
  const data::SurveyDocument& doc = w->Document();
  w->runPrinterSetup = ChooseNoPrinter;
  // Printer setup chooses no printer, so the cover print right after it fails with the print
  // error.
  Click(*w, "AdvGlowButton21");
  Click(*w, "AdvGlowButton4");
  EXPECT_EQ(Boxes(), std::vector<ui::RecordedMessage>{kPrintError});

  messages.messages.clear();
  const QString chosen = dir.filePath(QStringLiteral("survey.pdf"));
  w->runPrinterSetup = ChoosePdfFile(chosen);
  Click(*w, "AdvGlowButton21");
  EXPECT_EQ(w->Printer().outputFileName(), chosen);

  const std::pair<const char*, int> commands[] = {
      {"AdvGlowButton4", 1},  {"AdvGlowButton6", 1},  {"AdvGlowButton11", doc.lbl02_tot_pg.Tag},
      {"AdvGlowButton7", 1},  {"AdvGlowButton9", doc.lbl03_tot_pg.Tag},
  };
  for (const auto& [button, pages] : commands) {
    SCOPED_TRACE(button);
    // The file is removed before each command, so its existence proves this command wrote it.
    QFile::remove(chosen);
    ClickOnItsPage(*w, button);
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(Pdf(chosen).pages, pages);
  }
  // The totals of the 80-point survey: 5 pages of observation record and 3 of result book.
  EXPECT_EQ(doc.lbl02_tot_pg.Tag, 5);
  EXPECT_EQ(doc.lbl03_tot_pg.Tag, 3);
  EXPECT_TRUE(Boxes().empty());
}

// The continuation page of the observation record cannot be read, so building page 2 fails after
// the job has begun; once the file is back, the same window prints the whole book.
TEST_F(PrintCommandsTest, APageBuildThatFailsInTheMiddleOfAJobLeavesThePrinterReady) {
  bench::SurveyFile big(kBigSurveyPoints);
  const QString exeDir = ExeDirCopy(dir);
  const QString continuation = QDir(exeDir).filePath(QStringLiteral("f0022.dll"));
  // The template is moved aside only after the window is made, so loading and page 1 succeed and
  // only building page 2 fails.
  const QString aside = continuation + QStringLiteral(".aside");
  auto w = MakeWithSurvey(big.Path(), exeDir);
  const QString chosen = dir.filePath(QStringLiteral("survey.pdf"));
  w->runPrinterSetup = ChoosePdfFile(chosen);
  Click(*w, "AdvGlowButton21");

  ASSERT_TRUE(QFile::rename(continuation, aside));
  Click(*w, "AdvGlowButton11");
  EXPECT_EQ(Boxes(), std::vector<ui::RecordedMessage>{kPrintError});
  // After the failure the observation record stands on page 1, the page the job started from.
  EXPECT_EQ(w->Document().lbl02_cur_pg.Tag, 1);

  messages.messages.clear();
  ASSERT_TRUE(QFile::rename(aside, continuation));
  // The old PDF is removed so the page count read next comes from this print.
  QFile::remove(chosen);
  Click(*w, "AdvGlowButton11");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Pdf(chosen).pages, 5);
  QFile::remove(chosen);
  // The current-page command prints from the same window once the template is back.
  Click(*w, "AdvGlowButton6");
  EXPECT_EQ(Pdf(chosen).pages, 1);
  EXPECT_TRUE(Boxes().empty());
}

// Printing to a file that is already there: a job that fails, on a page or on a full disk, leaves that
// file byte for byte with nothing beside it and says so; the next job, on the same printer, replaces
// the file with the whole book and keeps the file's permissions.
TEST_F(PrintCommandsTest, AJobToAFileReplacesTheFileOnlyWhenItFinishes) {
  bench::SurveyFile big(kBigSurveyPoints);
  enum class Failure { kNone, kPageTwo, kDiskFull };
  struct Case {
    const char* what;
    const char* button;
    Failure failure;
    // With kDiskFull: the size allowed, as bytes short of the whole file (cutShort) or absolute.
    qint64 cutShort;
    qint64 limit;
  };
  const Case cases[] = {
      {"page 2 of the observation record fails", "AdvGlowButton11", Failure::kPageTwo, 0, 0},
      {"page 2 of the result book fails", "AdvGlowButton9", Failure::kPageTwo, 0, 0},
      {"the disk fills at the end of the cover", "AdvGlowButton4", Failure::kDiskFull, 10, 0},
      {"the disk fills at the end of the current page", "AdvGlowButton7", Failure::kDiskFull, 10, 0},
      {"the disk fills at the end of the observation record", "AdvGlowButton11", Failure::kDiskFull, 10, 0},
      {"the disk fills on the first page of the result book", "AdvGlowButton9", Failure::kDiskFull, 0, 4096},
      {"the observation record prints", "AdvGlowButton11", Failure::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    messages.messages.clear();
    auto w = MakeWithSurvey(big.Path());
    const data::SurveyDocument& doc = w->Document();
    // The page count each command must write, read from the loaded survey's totals.
    const std::map<std::string, int> pages = {{"AdvGlowButton4", 1},
                                              {"AdvGlowButton7", 1},
                                              {"AdvGlowButton11", doc.lbl02_tot_pg.Tag},
                                              {"AdvGlowButton9", doc.lbl03_tot_pg.Tag}};
    qint64 limit = c.limit;
    // To fill the disk at the very end, the book is first printed to a separate file to learn its
    // full size. For example, a whole file of 50000 bytes with cutShort 10 gives a limit of 49990.
    if (c.cutShort > 0) {
      // The measuring print goes into dir, not out, so out holds only the chosen file.
      const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
      w->runPrinterSetup = ChoosePdfFile(whole);
      Click(*w, "AdvGlowButton21");
      ClickOnItsPage(*w, c.button);
      limit = QFileInfo(whole).size() - c.cutShort;
      ASSERT_GT(limit, 0);
    }

    const QString chosen = out.filePath(QStringLiteral("survey.pdf"));
    // Bytes that are not a PDF, so any change to the file is seen byte for byte.
    const QByteArray old("the survey printed yesterday");
    {
      QFile f(chosen);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(old), old.size());
    }
    // Owner read and write plus group read, set on the old file to check that the replacement
    // keeps them.
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
        QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(chosen, permissions));
    w->runPrinterSetup = ChoosePdfFile(chosen);
    Click(*w, "AdvGlowButton21");
    // The folder, hidden files included, must hold only the chosen file, and the printer must
    // still name it.
    const auto onlyTheChosenFile = [&] {
      EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("survey.pdf")});
      EXPECT_EQ(w->Printer().outputFileName(), chosen);
    };

    if (c.failure != Failure::kNone) {
      w->drawBookPage = [&](QPainter& painter, const cad::Drawing& drawing, const frame::PrintRect& rect) {
        // Throws whenever either book's header stands on page 2, so only the two whole-book cases
        // fail this way.
        if (c.failure == Failure::kPageTwo && (doc.ObservationHeader.PageIndex == 2 || doc.ResultHeader.PageIndex == 2)) {
          throw std::runtime_error("the page could not be drawn");
        }
        frame::DrawPage(painter, drawing, rect);
      };
      {
        std::optional<test_support::FileSizeLimit> full;
        if (c.failure == Failure::kDiskFull) {
          // The limit, in bytes, applies only during the failing click.
          full.emplace(static_cast<rlim_t>(limit));
          ASSERT_TRUE(full->ok());
        }
        ClickOnItsPage(*w, c.button);
      }
      EXPECT_EQ(Boxes(), std::vector<ui::RecordedMessage>{kPrintError});
      onlyTheChosenFile();
      QFile f(chosen);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll().toStdString(), old.toStdString());
      messages.messages.clear();
      w->drawBookPage = nullptr;
    }

    // The retry runs on the same window and printer, with the draw hook cleared.
    ClickOnItsPage(*w, c.button);
    EXPECT_TRUE(Boxes().empty());
    onlyTheChosenFile();
    EXPECT_EQ(Pdf(chosen).pages, pages.at(c.button));
    EXPECT_EQ(QFileInfo(chosen).permissions(), permissions);
  }
}

// The title goes, after a hyphen, before the last suffix of the file name itself. Dots in folder
// names are ignored, a name without a suffix gets the title at its end, and the suffix keeps its
// case.
TEST(JobFileName, PutsTheTitleBeforeTheExtensionOfTheFileItself) {
  const struct {
    QString chosen, title, expected;
  } cases[] = {
      {QStringLiteral("/d/survey.pdf"), QStringLiteral("표지"), QStringLiteral("/d/survey-표지.pdf")},
      {QStringLiteral("/d/survey.v2.PDF"), QStringLiteral("결과부"), QStringLiteral("/d/survey.v2-결과부.PDF")},
      {QStringLiteral("/d.x/survey"), QStringLiteral("관측기로부"), QStringLiteral("/d.x/survey-관측기로부")},
      {QStringLiteral("survey.pdf"), QStringLiteral("표지"), QStringLiteral("survey-표지.pdf")},
  };
  for (const auto& c : cases) EXPECT_EQ(app::JobFileName(c.chosen, c.title), c.expected) << c.chosen.toStdString();
}

// Print-all to a chosen file writes one file per book, named by JobFileName, and never the chosen
// file itself.
TEST_F(PrintCommandsTest, PrintAllToAFileWritesEachBookToAFileOfItsOwn) {
  bench::SurveyFile big(kBigSurveyPoints);
  struct Case {
    const char* name;
    bool observationFails;
  };
  const Case cases[] = {{"all print", false}, {"the observation record fails", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    messages.messages.clear();
    auto w = MakeWithSurvey(big.Path());
    const data::SurveyDocument& doc = w->Document();
    const QString chosen = out.filePath(QStringLiteral("survey.pdf"));
    w->runPrinterSetup = ChoosePdfFile(chosen);
    Click(*w, "AdvGlowButton21");
    if (c.observationFails) {
      w->drawBookPage = [&](QPainter& painter, const cad::Drawing& drawing, const frame::PrintRect& rect) {
        // The drawing's address is compared with the observation view's image, so only page 2 of
        // the observation record throws.
        if (&drawing == w->ObservationView->GetCadImage() && doc.ObservationHeader.PageIndex == 2) {
          throw std::runtime_error("the page could not be drawn");
        }
        frame::DrawPage(painter, drawing, rect);
      };
    }
    Click(*w, "AdvGlowButton22");

    const struct {
      QString file, title;
      int pages;
    } books[] = {
        {out.filePath(QStringLiteral("survey-표지.pdf")), QStringLiteral("표지"), 1},
        {out.filePath(QStringLiteral("survey-관측기로부.pdf")), QStringLiteral("관측기로부"), doc.lbl02_tot_pg.Tag},
        {out.filePath(QStringLiteral("survey-결과부.pdf")), QStringLiteral("결과부"), doc.lbl03_tot_pg.Tag},
    };
    for (const auto& book : books) {
      SCOPED_TRACE(book.title.toStdString());
      if (c.observationFails && book.title == QStringLiteral("관측기로부")) {
        // The failed book leaves no file, while the other two books are still written.
        EXPECT_FALSE(QFile::exists(book.file));  // no half-printed book under its name
        continue;
      }
      const auto pdf = Pdf(book.file);
      EXPECT_EQ(pdf.pages, book.pages);
      EXPECT_EQ(pdf.title, book.title);
    }
    EXPECT_EQ(doc.lbl02_tot_pg.Tag, 5);
    EXPECT_EQ(doc.lbl03_tot_pg.Tag, 3);
    // The chosen file itself is not created by print-all.
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(Boxes(), c.observationFails ? std::vector<ui::RecordedMessage>{kPrintError}
                                          : std::vector<ui::RecordedMessage>{});

    // The single-book commands write the chosen file again.
    EXPECT_EQ(w->Printer().outputFileName(), chosen);
    w->drawBookPage = nullptr;
    Click(*w, "AdvGlowButton9");
    EXPECT_EQ(Pdf(chosen).pages, doc.lbl03_tot_pg.Tag);
  }
}

TEST_F(PrintCommandsTest, PrinterSetupChoosesThePrinterOfLaterJobs) {
  auto w = MakePrintingWithSurvey(kExampleSurvey);
  // Routing is switched off, so jobs go wherever the setup points the printer.
  w->beforePrintJob = nullptr;
  const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
  QPrinter* setUp = nullptr;
  w->runPrinterSetup = [&](QPrinter& printer) {
    setUp = &printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen);
  };
  Click(*w, "AdvGlowButton21");
  // The setup step receives the window's own printer, not a copy, so what it sets holds for later
  // jobs.
  EXPECT_EQ(setUp, &w->Printer());
  Click(*w, "AdvGlowButton4");
  EXPECT_EQ(Pdf(chosen).pages, 1);
  EXPECT_TRUE(Boxes().empty());

  // A setup that throws is reported with its own error text, distinct from the print error.
  w->runPrinterSetup = [](QPrinter&) { throw std::runtime_error("no printer"); };
  Click(*w, "AdvGlowButton21");
  EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{
                         {Kind::Plain, QString(), QStringLiteral("Error - Printer Setup")}}));
}

}  // namespace
}  // namespace main_window_test
