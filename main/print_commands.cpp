// Putting the record books on paper: the page a book's frame shows, a whole book as one job, all three
// books in a row, and the printer setup. Every job prints on the window's one printer at 1:1.
#include "main/print_commands.h"

#include "frame/frame_paint_box.h"
#include "frame/frame_print.h"
#include "frame/print_output_file.h"
#include "frame/printer_renewal.h"
#include "main/main_window.h"
#include "main/tool_bar_pager.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>
#include <utility>

namespace app {
namespace {

const QString kCoverTitle = QStringLiteral("표지");
// The observation record's jobs carry this name, spelled as it stands, not the book's title.
const QString kObservationTitle = QStringLiteral("관측기로부");
const QString kResultTitle = QStringLiteral("결과부");
const QString kPrintError = QStringLiteral("Error - Print");

// The hourglass and the frame's view hidden for as long as one page prints; both come back on every
// way out, before any message about a failure.
class PrintingPage {
 public:
  explicit PrintingPage(frame::TframePaintBox& view) : view_(view) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    view_.SetViewVisible(false);
  }
  ~PrintingPage() {
    view_.SetViewVisible(true);
    QApplication::restoreOverrideCursor();
  }
  PrintingPage(const PrintingPage&) = delete;
  PrintingPage& operator=(const PrintingPage&) = delete;

 private:
  frame::TframePaintBox& view_;
};

// The wait panel with its hourglass for as long as a book prints, taken down on every way out.
class WaitPanel {
 public:
  explicit WaitPanel(TF1& w) : w_(w) { w_.ShowWaitPanel(); }
  ~WaitPanel() { w_.HideWaitPanel(); }
  WaitPanel(const WaitPanel&) = delete;
  WaitPanel& operator=(const WaitPanel&) = delete;

 private:
  TF1& w_;
};

// Runs `done` on every way out of the scope.
class AtScopeExit {
 public:
  explicit AtScopeExit(std::function<void()> done) : done_(std::move(done)) {}
  ~AtScopeExit() { done_(); }
  AtScopeExit(const AtScopeExit&) = delete;
  AtScopeExit& operator=(const AtScopeExit&) = delete;

 private:
  std::function<void()> done_;
};

// Whether a book's frame holds the page its current-page label names. The label is set before the page
// is built, so a build that fails (a template that cannot be read) leaves the frame on the page built
// before, under the new number, or on no page at all. The header's built page cannot tell: taking the
// header records again sets it to 0 while the frame keeps its page.
bool LabelledPageOnView(int pageOnView, const data::PageLabel& current) {
  return pageOnView != 0 && pageOnView == current.Tag;
}

}  // namespace

QIcon PrinterSetupIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9.5, 3.5, 13, 9));  // paper going in
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);  // the body
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8.5, 19.5, 15, 9));  // the sheet coming out
  p.drawLine(QPointF(11, 23), QPointF(21, 23));
  p.drawLine(QPointF(11, 26), QPointF(19, 26));
  return QIcon(picture);
}

QString JobFileName(const QString& chosen, const QString& title) {
  // The extension of the file's own name: a dot in a folder's name is no extension.
  const QString suffix = QFileInfo(chosen).suffix();
  if (suffix.isEmpty()) return chosen + u'-' + title;
  return chosen.left(chosen.size() - suffix.size() - 1) + u'-' + title + u'.' + suffix;
}

QPrinter& TF1::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TF1::RenewPrinterAfterJob(bool failed) {
  // A failed job can leave the printer busy, or idle yet unable to write again (Qt's PDF writer keeps
  // the error of a full disk for every later file): either way the next job gets a fresh printer.
  if (printer_ && (failed || frame::PrinterStuck(*printer_))) printer_ = frame::CopyPrinter(*printer_);
}

void TF1::PrintCurrentPage(frame::TframePaintBox* view, const QString& title, bool onView) {
  // Refused as a page whose template could not be read at all: nothing goes to paper under a page
  // number the paper would not show.
  if (!onView) {
    ports_.messages.Plain(kPrintError);
    return;
  }
  // Made first so that it is let go last, on the printer that the next line may have renewed.
  frame::PrintOutputFile output([this]() -> QPrinter& { return Printer(); });
  // After the job, however it ended, the printer takes the next job and the next setup.
  bool failed = true;
  const AtScopeExit renewPrinter([this, &failed] { RenewPrinterAfterJob(failed); });
  try {
    PrintingPage printing(*view);
    QPrinter& printer = Printer();
    if (beforePrintJob) beforePrintJob(printer, title);
    output.Redirect();
    view->PrintDrawing(printer, 1, title);
    output.Keep();
    failed = false;
  } catch (...) {
    ports_.messages.Plain(kPrintError);
  }
}

// Every page is measured on its own, as "현재면 인쇄" measures it, so each lands at 1:1 where that
// command puts it whatever the extents of the pages before; the orientation is set once, before the job
// begins, since it cannot change while the job runs. A failure on the way leaves the current-page label
// as it was, and a file printed to as it was before the job; the job itself is abandoned and the
// printer freed when `job` goes out of scope.
void TF1::PrintWholeBook(frame::TframePaintBox* view, const data::PageLabel& total, data::PageLabel& current,
                         void (TF1::*showPage)(int), int& builtPage, const int& pageOnView, const QString& title) {
  // Made first so that it is let go last, on the printer that the next line may have renewed.
  frame::PrintOutputFile output([this]() -> QPrinter& { return Printer(); });
  // After the job, however it ended, the printer takes the next job and the next setup.
  bool failed = true;
  const AtScopeExit renewPrinter([this, &failed] { RenewPrinterAfterJob(failed); });
  try {
    WaitPanel wait(*this);
    // However the job ends, and before the wait panel goes, the frame holds the page its label names:
    // a job that failed part-way leaves the page it built last, or one it left half-built under the
    // labelled number. A build that fails here leaves the frame as after any failed build, which
    // "현재면 인쇄" refuses; the job's own failure is the one reported.
    const AtScopeExit labelledPageBack([this, &current, showPage, &builtPage, &pageOnView] {
      if (current.Tag < 1 || pageOnView == current.Tag) return;
      builtPage = 0;  // names no page, so the labelled page is built afresh
      try {
        (this->*showPage)(current.Tag);
      } catch (...) {  // the frame keeps the page it holds, under its own number
      }
    });
    QPrinter& printer = Printer();
    // The orientation is set, and the drawing on view measured, as for one page and before the job
    // begins: a view with nothing to print starts no job.
    frame::PrintRect onView;
    view->GetPrintRect(printer, 1, onView);
    const int pages = total.Tag;
    printer.setDocName(title);
    if (beforePrintJob) beforePrintJob(printer, title);
    output.Redirect();
    frame::PrintJob job(printer);
    for (int p = 1; p <= pages; ++p) {
      (this->*showPage)(p);
      const cad::Drawing* drawing = view->GetCadImage();
      const frame::PrintRect rect = frame::GetPrintRectKeepingOrientation(printer, frame::PrintExtents(drawing));
      if (drawBookPage) {
        drawBookPage(job.Painter(), *drawing, rect);
      } else {
        frame::DrawPage(job.Painter(), *drawing, rect);
      }
      if (p < pages) job.NewPage();
    }
    job.End();
    output.Keep();
    failed = false;
    (this->*showPage)(1);
    current.Set(1);
  } catch (...) {
    ports_.messages.Plain(kPrintError);
  }
}

void TF1::AdvGlowButton4Click() { PrintCurrentPage(CoverView, kCoverTitle, true); }

void TF1::AdvGlowButton6Click() {
  PrintCurrentPage(ObservationView, kObservationTitle,
                   LabelledPageOnView(observationPageOnView_, doc_.lbl02_cur_pg));
}

void TF1::AdvGlowButton7Click() {
  PrintCurrentPage(ResultView, kResultTitle, LabelledPageOnView(resultPageOnView_, doc_.lbl03_cur_pg));
}

void TF1::AdvGlowButton11Click() {
  PrintWholeBook(ObservationView, doc_.lbl02_tot_pg, doc_.lbl02_cur_pg, &TF1::ShowObservationPage,
                 doc_.ObservationHeader.PageIndex, observationPageOnView_, kObservationTitle);
}

void TF1::AdvGlowButton9Click() {
  PrintWholeBook(ResultView, doc_.lbl03_tot_pg, doc_.lbl03_cur_pg, &TF1::ShowResultPage,
                 doc_.ResultHeader.PageIndex, resultPageOnView_, kResultTitle);
}

// Each of the three commands reports its own failure, so one failed book does not keep the others
// from printing.
void TF1::AdvGlowButton22Click() {
  if (aPager1_->Tag == 0) {
    ports_.messages.Warning(QStringLiteral("자료가 없습니다"));
    return;
  }
  // Printing to a file, each book gets a file of its own; the chosen name goes back on the printer
  // afterwards for the single-book commands.
  const QString chosen = Printer().outputFileName();
  const AtScopeExit restoreChosen([this, &chosen] {
    if (!chosen.isEmpty()) Printer().setOutputFileName(chosen);
  });
  const std::pair<void (TF1::*)(), QString> jobs[] = {
      {&TF1::AdvGlowButton4Click, kCoverTitle},
      {&TF1::AdvGlowButton11Click, kObservationTitle},
      {&TF1::AdvGlowButton9Click, kResultTitle},
  };
  for (const auto& [command, title] : jobs) {
    if (!chosen.isEmpty()) Printer().setOutputFileName(JobFileName(chosen, title));
    (this->*command)();
  }
}

void TF1::AdvGlowButton21Click() {
  try {
    if (runPrinterSetup) {
      runPrinterSetup(Printer());
    } else {
      // Whether the user confirmed or cancelled, the printer keeps what the dialog left in it.
      QPrintDialog dialog(&Printer(), this);
      dialog.exec();
    }
  } catch (...) {
    ports_.messages.Plain(QStringLiteral("Error - Printer Setup"));
  }
}

}  // namespace app
