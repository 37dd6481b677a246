// Opening and saving data files, the command line, dropped files and the events of the observation grid.
#include "main/main_window.h"

#include "data/blank_text.h"
#include "data/input_page.h"
#include "data/checks.h"
#include "data/measurement_file.h"
#include "data/observation_grid.h"
#include "data/project_file_reader.h"
#include "data/project_file_writer.h"
#include "data/record_lists.h"
#include "data/session_pairing.h"
#include "data/survey_preset.h"
#include "frame/frame_paint_box.h"
#include "main/tool_bar_pager.h"
#include "main/wait_frame.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_view.h"
#include "platform/text/cp949.h"
#include "platform/text/number_format.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace app {
namespace {

const QString kReplaceQuestion = QStringLiteral("자료가 있습니다. 계속하면 기존 자료가 삭제 됩니다.\n\n계속하시겠습니까?");

const ui::FileDialogRequest kMeasurementDialog{QStringLiteral("측정 파일(*.ELT)|*.ELT|RAW 파일(*.RAW)|*.RAW"), 1,
                                               QStringLiteral("ELT")};
const ui::FileDialogRequest kProjectDialog{QStringLiteral("데이터 파일(*.ZR2)|*.ZR2"), 1, QStringLiteral("ZR2")};

QString UpperExtension(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

const QString kSelectedPoint = QStringLiteral("_SelPtNo");

// A book with pages shows its blank first sheet until it is entered, as at start-up, so a whole-book
// print begun before that finds a drawing on view to measure; a book without pages stays empty. A
// sheet that cannot be read is reported when the book is entered. A blank sheet is no page of its
// book, so the number of the page on view stays 0.
void ShowBlankSheets(TF1& w) {
  const data::SurveyDocument& doc = w.Document();
  const struct {
    frame::TframePaintBox* view;
    int pages;
    QString sheet;
  } books[] = {{w.ObservationView, doc.lbl02_tot_pg.Tag, QStringLiteral("f0021.dll")},
               {w.ResultView, doc.lbl03_tot_pg.Tag, QStringLiteral("f0031.dll")}};
  for (const auto& book : books) {
    if (book.pages < 1) continue;
    try {
      book.view->LoadDrawing(QDir(w.ExeDir).filePath(book.sheet));
    } catch (const std::exception&) {
      book.view->SetViewVisible(true);
    }
  }
}

}  // namespace

// The selected point's disc goes, neither book view keeps a page, and both books build afresh on their
// next entry (a page index of 0 names no page); with no page on view, "현재면 인쇄" prints none of
// the survey before until its book is entered again.
void TF1::ForgetShownSurvey() {
  PointView->RemoveOverlay(kSelectedPoint);
  doc_.ObservationHeader.PageIndex = 0;
  doc_.ResultHeader.PageIndex = 0;
  for (frame::TframePaintBox* view : {ObservationView, ResultView}) {
    view->ClearOverlays();
    view->ClearSecondaryOverlays();
    if (cad::DrawingView* v = view->sgPaintBox()) v->SetDrawing(std::make_unique<cad::Drawing>());
    view->RefreshView();
  }
  observationPageOnView_ = 0;
  resultPageOnView_ = 0;
}

void TF1::SetCurrentDataPath(const QString& path) {
  aPager1_->Hint = path;
  aPager1_->SetCaption(QFileInfo(path).fileName());
}

// The last steps of both opens: "기본자료 적용" without its box, then the record lists are let go.
void TF1::CaptureSilentlyAndEmptyLists() {
  AdvGlowButton15Tag = 1;
  AdvGlowButton15Click();
  // The lists hold several times the file; their memory goes back, not only their records.
  data::GlobalRecordLists().Clear();
}

bool TF1::AskReplaceData() {
  const QString& path = aPager1_->Hint;
  if (!data::IsFilled(path) || !QFileInfo(path).isFile()) return true;
  return ports_.messages.Question(kReplaceQuestion);
}

void TF1::AdvGlowButton1Click() {
  if (!AskReplaceData()) return;
  if (const auto path = ports_.dialogs.OpenFile(kMeasurementDialog)) OpenMeasurementFile(*path);
}

void TF1::AdvGlowButton20Click() {
  if (!AskReplaceData()) return;
  if (const auto path = ports_.dialogs.OpenFile(kProjectDialog)) OpenProjectFile(*path);
}

void TF1::AdvGlowButton5Click() {
  if (aPager1_->Tag == 0) {
    ports_.messages.Warning(QStringLiteral("자료가 없습니다"));
    return;
  }
  const auto path = ports_.dialogs.SaveFile(kProjectDialog);
  if (!path) return;
  int r = 0;
  QStringList tooLong;
  {
    WaitFrame wait(*this);
    r = data::WriteProjectFile(doc_, *path, ports_.messages, &tooLong);
  }
  if (r >= 1) {
    ports_.messages.Confirmation(QStringLiteral("데이터파일 저장 완료"));
  } else {
    // Texts too long for the file are named under the failure, so the user knows what to shorten.
    tooLong.prepend(QStringLiteral("데이터파일 저장 실패"));
    ports_.messages.Warning(tooLong.join(u'\n'));
  }
}

int TF1::OpenMeasurementFile(const QString& path) {
  data::RecordLists& lists = data::GlobalRecordLists();
  QStringList problems;
  {
    WaitFrame wait(*this);
    if (data::ReadMeasurementFile(path, lists, ports_.messages) < 1) return -1;
    ForgetShownSurvey();
    SetCurrentDataPath(path);

    data::GroupSessions(lists);
    // Each list is let go as soon as the next step has what it needs of it: on a big survey they
    // hold several times the file, and the grids and the plot are yet to come.
    std::vector<data::TGPSData>().swap(lists.DataList);
    data::FillObservationGrid(lists, doc_, ports_.messages);

    // The dates and origin of the survey just read, so none of the previous survey's reach its books.
    InputsFromPage();
    data::PresetSurveyInputs(lists, ports_.clock.Now(), doc_.Inputs);
    InputsToPage();
    lists.Clear();

    data::CheckSessionPairs(doc_, ports_.messages);
    RefreshGrids();
    problems = DrawMeasuredPoints();

    CaptureSilentlyAndEmptyLists();
    ShowBlankSheets(*this);
  }
  aPager1_->Tag = 1;
  ReportPlotProblems(problems);
  return 1;
}

int TF1::OpenProjectFile(const QString& path) {
  QStringList problems;
  {
    WaitFrame wait(*this);
    const int r = data::ReadProjectFile(doc_, path, ports_.messages);
    RefreshGrids();
    if (r < 1) return -1;
    ForgetShownSurvey();
    SetCurrentDataPath(path);
    doc_.lbl02_cur_pg.Set(0);
    doc_.lbl02_tot_pg.Set(0);
    data::CheckSessionPairs(doc_, ports_.messages);
    RefreshGrids();
    problems = DrawMeasuredPoints();

    InputsFromPage();
    data::RestoreCoverInputs(doc_);
    data::RestoreObservationInputs(doc_);
    data::RestoreResultInputs(doc_);
    InputsToPage();
    CaptureSilentlyAndEmptyLists();
    ShowBlankSheets(*this);
  }
  aPager1_->Tag = 1;
  ReportPlotProblems(problems);
  return 1;
}

void TF1::OpenByExtension(const QString& path) {
  const QString ext = UpperExtension(path);
  if (ext == QLatin1String(".ZR2")) {
    OpenProjectFile(path);
  } else if (ext == QLatin1String(".ELT")) {
    OpenMeasurementFile(path);
  }
}

void TF1::ApplyCommandLine() {
  if (arguments_.size() != 1) return;
  const QString& arg = arguments_.front();
  if (!data::IsFilled(arg) || !QFileInfo(arg).isFile()) return;
  OpenByExtension(arg);
}

void TF1::DropFiles(const QStringList& paths) {
  if (paths.size() != 1 || paths.front().isEmpty()) return;
  // The whole path: a name cut to a fixed length could open another file.
  OpenByExtension(paths.front());
}

void TF1::Grid1ClickCell(int row, int) {
  status_[1]->clear();
  if (row < 1) return;
  const QString& remark = doc_.Grid1.Cell(data::kColRemarks, row);
  if (!data::IsBlank(remark)) status_[1]->setText(QStringLiteral("ERROR : ") + remark);
}

void TF1::Grid1DblClickCell(int row, int col) {
  if (row != 0 || col != 0) return;
  if (doc_.Grid1.IsColumnHidden(data::kFirstHiddenObservationColumn)) {
    doc_.Grid1.UnHideColumnsAll();
  } else {
    doc_.Grid1.HideColumns(data::kFirstHiddenObservationColumn, data::kLastHiddenObservationColumn);
  }
  SyncHiddenColumns();
}

void TF1::Grid1SelectCell(int, int row) {
  if (row < 1) return;
  const QString& xText = doc_.Grid1.Cell(data::kColX, row);
  const QString& yText = doc_.Grid1.Cell(data::kColY, row);
  if (data::IsBlank(xText) || data::IsBlank(yText)) return;
  PointView->DropOverlay(kSelectedPoint);  // both ways on repaint the plot, once
  double e = 0, n = 0;
  try {
    e = text::StrToFloat(yText);
    n = text::StrToFloat(xText);
  } catch (const text::ConvertError&) {
    // Arrow keys run through the rows: a box here would come up on every key. The old marker is gone.
    PointView->RefreshView();
    return;
  }
  PointView->AddPointMarker(14, QColor(Qt::red), e, n, 12, kSelectedPoint, kSelectedPoint);
  PointView->RefreshView();
}

}  // namespace app
