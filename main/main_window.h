#pragma once
// The main window: the tool-bar pager of five pages, the grids, the drawing frames, the status bar
// and the wait panel, with the handlers of its commands. Handlers stay thin: the survey logic is in
// data/, the drawing in frame/.

#include "data/survey_document.h"
#include "frame/frame_messages.h"
#include "main/page_placeholders.h"
#include "main/page_templates.h"
#include "platform/ui/clock_port.h"
#include "platform/ui/file_dialog_port.h"
#include "platform/ui/message_port.h"
#include "platform/ui/shell_port.h"

#include <QMainWindow>
#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QPushButton;
class QSplitter;
class QTableView;

namespace cad {
class Drawing;
}

namespace frame {
class TframePaintBox;
struct PrintRect;
}

namespace app {

class InputPage;
class StringGridModel;
class ToolBarPager;

struct Ports {
  ui::MessagePort& messages;
  ui::FileDialogPort& dialogs;
  ui::ShellPort& shell;
  ui::ClockPort& clock;
};

class TF1 : public QMainWindow, public frame::FrameMessageReceiver {
  Q_OBJECT

 public:
  // `exeDir`: the folder of the data files (templates, help document); `arguments`: the command-line
  // arguments after the program's name.
  TF1(Ports ports, QString exeDir, QStringList arguments, QWidget* parent = nullptr);
  ~TF1() override;

  // --- start-up and shell ---
  void FormCreate();
  void FormShow();
  void FormCloseQuery();
  void FrameMessage(int message, const QString& text) override;
  void HandleViewMouseMove(int message, const QString& text);
  void HandleViewMouseDown(int message, const QString& text);
  void HandleViewDblClick(int message, const QString& text);
  void aPager1Changing(int from, int to, bool& allow);
  void ShowWaitPanel();
  void HideWaitPanel();

  // --- opening and saving data files; grid events ---
  void AdvGlowButton1Click();   // "측량파일 열기"
  void AdvGlowButton20Click();  // "자료 열기"
  void AdvGlowButton5Click();   // "자료 저장"
  int OpenMeasurementFile(const QString& path);
  int OpenProjectFile(const QString& path);
  void ApplyCommandLine();
  void DropFiles(const QStringList& paths);
  void Grid1ClickCell(int row, int col);
  void Grid1DblClickCell(int row, int col);
  void Grid1SelectCell(int col, int row);

  // --- point plot ---
  // Plots the printable pairs; returns a line for every pair whose coordinates are not numbers
  // (skipped, so the rest of the plot and of the open still happen).
  QStringList DrawMeasuredPoints();
  void ReportPlotProblems(const QStringList& problems);
  void AdvGlowButton26Click();  // "적용"

  // --- input page ---
  void AdvGlowButton15Click();  // "기본자료 적용"
  void AdvGlowButton16Click();  // "자료 초기화"
  void AdvGlowButton8Click();   // "자료 보기" on the result-book page
  void AdvGlowButton14Click();  // "도움말"

  // --- cover page ---
  // Writes the cover texts of the header record into the cover drawing's placeholders.
  void FillCoverPage();
  // The layers of those placeholders, "A001" to "A008".
  static QStringList CoverLayers();

  // --- observation record and result book pages ---
  // Build one page of the book in its frame; nothing happens for a page below 1 or the page already
  // built. The callers keep the current-page labels.
  void ShowObservationPage(int page);
  void ShowResultPage(int page);
  void AdvGlowButton25Click();  // "≪" observation record
  void AdvGlowButton17Click();  // "이전"
  void AdvGlowButton18Click();  // "다음"
  void AdvGlowButton19Click();  // "≫"
  void AdvGlowButton30Click();  // "≪" result book
  void AdvGlowButton27Click();  // "이전"
  void AdvGlowButton28Click();  // "다음"
  void AdvGlowButton29Click();  // "≫"
  // Shows the document's current and total pages of both books in their page groups.
  void ShowPageLabels();

  // --- printing and DXF export ---
  void AdvGlowButton3Click();   // "DXF 저장"
  void AdvGlowButton22Click();  // "전체 인쇄"
  void AdvGlowButton4Click();   // "인쇄" of the cover
  void AdvGlowButton6Click();   // "현재면 인쇄" of the observation record
  void AdvGlowButton11Click();  // "인쇄" of the whole observation record
  void AdvGlowButton7Click();   // "현재면 인쇄" of the result book
  void AdvGlowButton9Click();   // "인쇄" of the whole result book
  void AdvGlowButton21Click();  // "프린터 설정"
  // The one printer of the run: every job prints on it as the printer setup last left it.
  QPrinter& Printer();
  // Runs the printer dialog on the printer; tests replace it so that nothing blocks.
  std::function<void(QPrinter&)> runPrinterSetup;
  // Called just before each print job begins, with the job's title; empty does nothing.
  std::function<void(QPrinter&, const QString& title)> beforePrintJob;
  // Draws one page of a whole-book job into the book's rectangle; frame::DrawPage unless replaced.
  std::function<void(QPainter&, const cad::Drawing&, const frame::PrintRect&)> drawBookPage;

  // --- XLS export ---
  void AdvGlowButton2Click();  // the books and the raw observations as a workbook

  // Runs `work`, showing what it throws as the standard handler would; nothing escapes into the
  // event loop.
  void Guarded(const std::function<void()>& work);

  // Copies the input page's widgets into the document, and back.
  void InputsFromPage();
  void InputsToPage();

  data::SurveyDocument& Document() { return doc_; }
  ToolBarPager* aPager1() const { return aPager1_; }
  frame::TframePaintBox* PointView = nullptr;
  frame::TframePaintBox* CoverView = nullptr;
  frame::TframePaintBox* ObservationView = nullptr;
  frame::TframePaintBox* ResultView = nullptr;
  QString ExeDir;
  int FirstShow = 1;
  int AdvGlowButton15Tag = 0;  // 1: the next "기본자료 적용" is silent

  QLabel* StatusPanel(int index) const;
  QLineEdit* edTextHt() const { return edTextHt_; }
  QWidget* Panel(int page) const;
  QLabel* PnlMsg() const { return pnlMsg_; }
  QTableView* Grid1View() const { return grid1View_; }
  QTableView* Grid3View() const { return grid3View_; }
  InputPage* InputPageWidget() const { return inputPage_; }
  QPushButton* AdvGlowButton8() const { return AdvGlowButton8_; }
  QWidget* PanelDraw3() const { return PanelDraw3_; }
  void RefreshGrids();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class WaitFrame;

  void BuildLayout();
  void BuildCommands();
  void SyncHiddenColumns();
  bool AskReplaceData();
  void SetCurrentDataPath(const QString& path);
  // The command line and dropped files: ".ZR2" opens a project file, ".ELT" a measurement file (the
  // extension in capitals), anything else nothing.
  void OpenByExtension(const QString& path);
  void CaptureSilentlyAndEmptyLists();
  // Before an open: nothing on view stays of the survey before, and both book views hold no page.
  void ForgetShownSurvey();
  // Fits the plot to its view with room for the crosses and names at its edges.
  void FitPlot();
  void RefitPlotAfterResize();
  frame::TframePaintBox* FrameByTag(int tag) const;
  void LoadTemplate(frame::TframePaintBox* frame, const QString& name);
  // Printing: the page a book's frame shows, and a whole book page by page in one job.
  // After a job that failed, or left the printer busy, the printer is replaced by a copy of its settings.
  void RenewPrinterAfterJob(bool failed);
  // `onView` is false when the frame does not hold the page the current-page label names (a build
  // failed); such a page is not printed.
  void PrintCurrentPage(frame::TframePaintBox* view, const QString& title, bool onView);
  // `builtPage` is the book header's page index and `pageOnView` the page its frame holds whole; after
  // the job, failed or not, the frame holds the labelled page again.
  void PrintWholeBook(frame::TframePaintBox* view, const data::PageLabel& total, data::PageLabel& current,
                      void (TF1::*showPage)(int), int& builtPage, const int& pageOnView, const QString& title);
  // Record book pages: the page group of pager page 3 or 4, and the build when the pager enters one.
  QWidget* MakePageGroup(int book);
  void EnterBookPage(int page);

  Ports ports_;
  QStringList arguments_;
  data::SurveyDocument doc_;
  PageTemplates pageTemplates_;
  // The cover's placeholders as its template gives them, taken when the template is loaded: the cover
  // is filled in place again and again, and a text that fits goes back to the template's width.
  std::optional<PagePlaceholders> coverPlaceholders_;

  ToolBarPager* aPager1_ = nullptr;
  QWidget* panels_[5] = {};
  QWidget* PanelDraw_ = nullptr;
  QWidget* PanelDraw1_ = nullptr;
  QWidget* PanelDraw2_ = nullptr;
  QWidget* PanelDraw3_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QTableView* grid1View_ = nullptr;
  QTableView* grid3View_ = nullptr;
  StringGridModel* grid1Model_ = nullptr;
  StringGridModel* grid3Model_ = nullptr;
  InputPage* inputPage_ = nullptr;
  QLineEdit* edTextHt_ = nullptr;
  QPushButton* AdvGlowButton8_ = nullptr;
  QLabel* status_[2] = {};
  QLabel* pnlMsg_ = nullptr;
  bool shown_ = false;
  std::unique_ptr<QPrinter> printer_;
  QLabel* pageLabels_[4] = {};  // lbl02_cur_pg, lbl02_tot_pg, lbl03_cur_pg, lbl03_tot_pg
  // The scale and centre the plot's last fit left its view at; none before the first plot.
  struct PlotFit {
    double scale;
    QPointF centre;
  };
  std::optional<PlotFit> plotFit_;
  // The page each book's frame holds, whole, as its builder last finished it; 0 while it holds none
  // (the bare template of the first show or of an open, an emptied view, or a build that stopped
  // half-way). The header's PageIndex cannot tell this: taking the header records again sets it to 0
  // while the frame keeps its page.
  int observationPageOnView_ = 0;
  int resultPageOnView_ = 0;
};

}  // namespace app
