#include "main/main_window.h"

#include "data/observation_grid.h"
#include "data/out_of_memory.h"
#include "frame/frame_paint_box.h"
#include "main/input_page.h"
#include "main/print_commands.h"
#include "main/string_grid_model.h"
#include "main/tool_bar_pager.h"
#include "main/xls_export_command.h"
#include "platform/cad/drawing_view.h"
#include "platform/cad/drawing_view.h"
#include "platform/text/number_format.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>
#include <new>

namespace app {
namespace {

const QString kNoData = QStringLiteral("자료가 없습니다");

QPushButton* AddButton(QHBoxLayout* row, const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setMinimumHeight(48);
  row->addWidget(button);
  return button;
}

QPushButton* AddPictureButton(QHBoxLayout* row, const QIcon& icon, const QString& hint, const QString& name) {
  QPushButton* button = AddButton(row, QString(), name);
  button->setIcon(icon);
  button->setIconSize(QSize(32, 32));
  button->setToolTip(hint);
  return button;
}

QTableView* MakeGridView(QAbstractItemModel* model, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setCornerButtonEnabled(true);
  // Uniform row heights keep a grid of tens of thousands of rows as quick as a small one.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(22);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setDefaultSectionSize(96);
  return view;
}

}  // namespace

TF1::TF1(Ports ports, QString exeDir, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), ExeDir(std::move(exeDir)), ports_(ports), arguments_(std::move(arguments)) {
  setWindowTitle(QStringLiteral("GNSS 지적측량 성과작성"));
  data::WriteObservationHeader(doc_.Grid1);
  data::WriteObservationHeader(doc_.Grid2);
  static const char16_t* const kGrid3Header[] = {u"순번", u"점명", u"위도",  u"경도", u"타원체고",
                                                 u"X",    u"Y",    u"표고", u"비고"};
  for (int c = 0; c < data::kGrid3Columns; ++c) doc_.Grid3.SetCell(c, 0, QString::fromUtf16(kGrid3Header[c]));
  doc_.CoverHeader.Clear();
  doc_.ObservationHeader.Clear();
  doc_.ResultHeader.Clear();
  BuildLayout();
  FormCreate();
}

TF1::~TF1() {
  FormCloseQuery();
  // The grid models read the document, which is gone before the base class hides the views; a view
  // with a pending layout would read it then.
  grid1View_->setModel(nullptr);
  grid3View_->setModel(nullptr);
}

void TF1::BuildLayout() {
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  aPager1_ = new ToolBarPager(central);
  aPager1_->setObjectName(QStringLiteral("aPager1"));
  aPager1_->onChanging = [this](int from, int to, bool& allow) {
    // A refused or failed change leaves the pager where it was.
    bool ok = false;
    Guarded([&] {
      aPager1Changing(from, to, allow);
      ok = true;
    });
    if (!ok) allow = false;
  };
  outer->addWidget(aPager1_);

  // Page 0: the point plot above the observation grid.
  auto* pnl00 = new QWidget(central);
  {
    auto* lay = new QVBoxLayout(pnl00);
    lay->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Vertical, pnl00);
    PanelDraw_ = new QWidget(splitter_);
    new QVBoxLayout(PanelDraw_);
    PanelDraw_->layout()->setContentsMargins(0, 0, 0, 0);
    grid1Model_ = new StringGridModel(doc_.Grid1, &doc_.Grid2, this);
    grid1View_ = MakeGridView(grid1Model_, splitter_);
    grid1View_->setObjectName(QStringLiteral("Grid1"));
    splitter_->addWidget(PanelDraw_);
    splitter_->addWidget(grid1View_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setSizes({400, 336});
    lay->addWidget(splitter_);
  }
  // Page 1: the input page.
  inputPage_ = new InputPage(central);
  // Pages 2 to 4: the record books.
  auto makeDrawPanel = [&](QWidget*& drawPanel) {
    auto* panel = new QWidget(central);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    drawPanel = new QWidget(panel);
    auto* inner = new QVBoxLayout(drawPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(drawPanel);
    return panel;
  };
  QWidget* pnl01 = makeDrawPanel(PanelDraw1_);
  QWidget* pnl02 = makeDrawPanel(PanelDraw2_);
  QWidget* pnl03 = makeDrawPanel(PanelDraw3_);
  // The result list shows all nine headings, "순번" first, so its numbers are a column of their own.
  grid3Model_ = new StringGridModel(doc_.Grid3, nullptr, this, StringGridModel::FixedColumn::Column);
  grid3View_ = MakeGridView(grid3Model_, pnl03);
  grid3View_->setObjectName(QStringLiteral("Grid3"));
  grid3View_->verticalHeader()->hide();
  grid3View_->hide();
  pnl03->layout()->addWidget(grid3View_);

  panels_[0] = pnl00;
  panels_[1] = inputPage_;
  panels_[2] = pnl01;
  panels_[3] = pnl02;
  panels_[4] = pnl03;
  const char* names[] = {"Pnl_00", "Pnl_DataIn", "Pnl_01", "Pnl_02", "Pnl_03"};
  for (int i = 0; i < 5; ++i) {
    panels_[i]->setObjectName(QString::fromLatin1(names[i]));
    outer->addWidget(panels_[i], 1);
  }
  setCentralWidget(central);

  // The wait panel floats over the window.
  pnlMsg_ = new QLabel(QStringLiteral("잠시 기다려 주세요!"), central);
  pnlMsg_->setObjectName(QStringLiteral("PnlMsg"));
  pnlMsg_->setAlignment(Qt::AlignCenter);
  pnlMsg_->setFrameStyle(QFrame::Box | QFrame::Plain);
  pnlMsg_->setAutoFillBackground(true);
  QFont waitFont(QStringLiteral("Tahoma"));
  waitFont.setPixelSize(21);
  waitFont.setBold(true);
  pnlMsg_->setFont(waitFont);
  pnlMsg_->setGeometry(120, 321, 613, 85);
  pnlMsg_->hide();

  status_[0] = new QLabel(this);
  status_[0]->setFixedWidth(200);
  status_[1] = new QLabel(this);
  status_[1]->setMinimumWidth(300);
  statusBar()->addWidget(status_[0]);
  statusBar()->addWidget(status_[1], 1);

  BuildCommands();

  connect(grid1View_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    Guarded([&] { Grid1ClickCell(StringGridModel::GridRow(index.row()), StringGridModel::GridColumn(index.column())); });
  });
  connect(grid1View_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { Guarded([&] { Grid1ClickCell(0, StringGridModel::GridColumn(section)); }); });
  connect(grid1View_->verticalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { Guarded([&] { Grid1ClickCell(StringGridModel::GridRow(section), 0); }); });
  connect(grid1View_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!current.isValid()) return;
            Guarded([&] {
              Grid1SelectCell(StringGridModel::GridColumn(current.column()), StringGridModel::GridRow(current.row()));
            });
          });
  // The corner cell toggles the hidden columns on a double click; a click there is a click on the
  // header row.
  if (auto* corner = grid1View_->findChild<QAbstractButton*>()) {
    corner->installEventFilter(this);
    connect(corner, &QAbstractButton::clicked, this, [this] { Guarded([&] { Grid1ClickCell(0, 0); }); });
  }
}

void TF1::BuildCommands() {
  QHBoxLayout* bar = aPager1_->BarCommands();
  // Beside the tabs: picture buttons with their hints, then the text button "도움말".
  connect(AddPictureButton(bar, style()->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("자료 열기"),
                           QStringLiteral("AdvGlowButton20")),
          &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton20Click(); }); });
  connect(AddPictureButton(bar, style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("자료 저장"),
                           QStringLiteral("AdvGlowButton5")),
          &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton5Click(); }); });
  connect(AddPictureButton(bar, WorkbookIcon(), QStringLiteral("표지, 관측기록부, 결과부와 관측자료를 엑셀 파일로 저장"),
                           QStringLiteral("AdvGlowButton2")),
          &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton2Click(); }); });
  connect(AddPictureButton(bar, PrinterSetupIcon(), QStringLiteral("프린터 설정"), QStringLiteral("AdvGlowButton21")),
          &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton21Click(); }); });
  connect(AddButton(bar, QStringLiteral("도움말"), QStringLiteral("AdvGlowButton14")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton14Click(); }); });

  QHBoxLayout* p0 = aPager1_->AddPage(QStringLiteral("측량자료"));
  connect(AddButton(p0, QStringLiteral("측량파일 열기"), QStringLiteral("AdvGlowButton1")), &QPushButton::clicked,
          this, [this] { Guarded([&] { AdvGlowButton1Click(); }); });
  connect(AddButton(p0, QStringLiteral("DXF 저장"), QStringLiteral("AdvGlowButton3")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton3Click(); }); });
  connect(AddButton(p0, QStringLiteral("전체 인쇄"), QStringLiteral("AdvGlowButton22")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton22Click(); }); });
  auto* heightGroup = new QGroupBox(QStringLiteral("글자크기"));
  auto* hl = new QHBoxLayout(heightGroup);
  hl->setContentsMargins(6, 2, 6, 2);
  // No validator: a number validator drops keys it refuses and, as the focus leaves, "fixes" what it
  // cannot read by its locale (a comma taken for a thousands separator turns "17,5" into 175). "적용"
  // reads the text as it stands, as every number of the program is read, and refuses with its box
  // what is no number.
  edTextHt_ = new QLineEdit(QStringLiteral("0.0000"));
  edTextHt_->setObjectName(QStringLiteral("edTextHt"));
  edTextHt_->setMaximumWidth(110);
  hl->addWidget(edTextHt_);
  QPushButton* apply = AddButton(hl, QStringLiteral("적용"), QStringLiteral("AdvGlowButton26"));
  apply->setMinimumHeight(28);
  connect(apply, &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton26Click(); }); });
  p0->addWidget(heightGroup);
  p0->addStretch(1);

  QHBoxLayout* p1 = aPager1_->AddPage(QStringLiteral("자료 입력"));
  connect(AddButton(p1, QStringLiteral("기본자료 적용"), QStringLiteral("AdvGlowButton15")), &QPushButton::clicked,
          this, [this] { Guarded([&] { AdvGlowButton15Click(); }); });
  connect(AddButton(p1, QStringLiteral("자료 초기화"), QStringLiteral("AdvGlowButton16")), &QPushButton::clicked,
          this, [this] { Guarded([&] { AdvGlowButton16Click(); }); });
  p1->addStretch(1);

  QHBoxLayout* p2 = aPager1_->AddPage(QStringLiteral("지적위성측량부 [표지]"));
  connect(AddButton(p2, QStringLiteral("인쇄"), QStringLiteral("AdvGlowButton4")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton4Click(); }); });
  p2->addStretch(1);
  QHBoxLayout* p3 = aPager1_->AddPage(QStringLiteral("관측기록부"));
  p3->addWidget(MakePageGroup(3));
  connect(AddButton(p3, QStringLiteral("현재면 인쇄"), QStringLiteral("AdvGlowButton6")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton6Click(); }); });
  connect(AddButton(p3, QStringLiteral("인쇄"), QStringLiteral("AdvGlowButton11")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton11Click(); }); });
  p3->addStretch(1);
  QHBoxLayout* p4 = aPager1_->AddPage(QStringLiteral("결과부"));
  AdvGlowButton8_ = AddButton(p4, QStringLiteral("자료 보기"), QStringLiteral("AdvGlowButton8"));
  connect(AdvGlowButton8_, &QPushButton::clicked, this, [this] { Guarded([&] { AdvGlowButton8Click(); }); });
  p4->addWidget(MakePageGroup(4));
  connect(AddButton(p4, QStringLiteral("현재면 인쇄"), QStringLiteral("AdvGlowButton7")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton7Click(); }); });
  connect(AddButton(p4, QStringLiteral("인쇄"), QStringLiteral("AdvGlowButton9")), &QPushButton::clicked, this,
          [this] { Guarded([&] { AdvGlowButton9Click(); }); });
  p4->addStretch(1);
}

void TF1::FormCreate() {
  setAcceptDrops(true);
  // Frames are made without a parent and docked into their panels at the first show.
  PointView = new frame::TframePaintBox(ports_.messages, nullptr, ExeDir);
  CoverView = new frame::TframePaintBox(ports_.messages, nullptr, ExeDir);
  ObservationView = new frame::TframePaintBox(ports_.messages, nullptr, ExeDir);
  ResultView = new frame::TframePaintBox(ports_.messages, nullptr, ExeDir);
  connect(PointView->sgPaintBox(), &cad::DrawingView::Resized, this, [this] { RefitPlotAfterResize(); });
  // A record-book page always shows whole: a page built while its view was hidden (by a print from
  // another page, say) was fitted to the size the view had then, so every change of size fits again.
  for (frame::TframePaintBox* book : {CoverView, ObservationView, ResultView}) {
    connect(book->sgPaintBox(), &cad::DrawingView::Resized, book, [book] { book->ZoomExtents(); });
  }

  // Page 0 with only its panel visible; the change handler stays out of it meanwhile.
  setProperty("Tag", 1);
  aPager1_->RequestPage(0);
  for (int i = 0; i < 5; ++i) panels_[i]->setVisible(i == 0);
  setProperty("Tag", 0);

  const double now = ports_.clock.Now();
  doc_.Inputs.adate1_1 = now;
  doc_.Inputs.adate1_2 = doc_.Inputs.adate1_1;
  doc_.Inputs.adate2_1 = doc_.Inputs.adate1_1;
  doc_.Inputs.adate3_1 = doc_.Inputs.adate1_1;
  InputsToPage();

  doc_.Grid1.HideColumns(data::kFirstHiddenObservationColumn, data::kLastHiddenObservationColumn);
  SyncHiddenColumns();
}

void TF1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  Guarded([this] { FormShow(); });
}

void TF1::LoadTemplate(frame::TframePaintBox* frame, const QString& name) {
  // Each template is loaded on its own: one missing file must not keep the others, or the file named
  // on the command line, from loading.
  try {
    frame->LoadDrawing(QDir(ExeDir).filePath(name));
  } catch (const std::exception& e) {
    ports_.messages.Warning(QStringLiteral("도면 파일을 읽을 수 없습니다: %1\n%2").arg(name, QString::fromUtf8(e.what())));
  }
}

void TF1::FormShow() {
  if (FirstShow != 0) {
    frame::TframePaintBox* frames[] = {PointView, CoverView, ObservationView, ResultView};
    QWidget* holders[] = {PanelDraw_, PanelDraw1_, PanelDraw2_, PanelDraw3_};
    for (int tag = 0; tag < 4; ++tag) {
      frames[tag]->setParent(holders[tag]);
      holders[tag]->layout()->addWidget(frames[tag]);
      frames[tag]->show();
      frames[tag]->NotifyWindow = this;
      frames[tag]->Tag = tag;
    }
    LoadTemplate(CoverView, QStringLiteral("f001.dll"));
    if (const cad::Drawing* cover = CoverView->GetCadImage()) coverPlaceholders_.emplace(*cover, CoverLayers());
    LoadTemplate(ObservationView, QStringLiteral("f0021.dll"));
    LoadTemplate(ResultView, QStringLiteral("f0031.dll"));
    // The bare templates are no page of either book.
    observationPageOnView_ = 0;
    resultPageOnView_ = 0;
    CoverView->ZoomExtents();
    ObservationView->ZoomExtents();
    ResultView->ZoomExtents();
    FirstShow = 0;
  }
  // The file named on the command line opens once the window is on screen, so that a box about it
  // stands in front of the window rather than in its place.
  QMetaObject::invokeMethod(this, [this] { Guarded([this] { ApplyCommandLine(); }); }, Qt::QueuedConnection);
}

void TF1::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

void TF1::FormCloseQuery() {
  frame::TframePaintBox** frames[] = {&PointView, &CoverView, &ObservationView, &ResultView};
  for (auto* slot : frames) {
    if (!*slot) continue;
    (*slot)->NotifyWindow = nullptr;
    (*slot)->ReleaseView();
  }
  for (auto* slot : frames) {
    delete *slot;
    *slot = nullptr;
  }
}

frame::TframePaintBox* TF1::FrameByTag(int tag) const {
  switch (tag) {
    case 0: return PointView;
    case 1: return CoverView;
    case 2: return ObservationView;
    case 3: return ResultView;
    default: return nullptr;
  }
}

void TF1::FrameMessage(int message, const QString& text) {
  switch (message) {
    case frame::VIEW_MOUSEMOVE: HandleViewMouseMove(message, text); break;
    case frame::VIEW_MOUSEDOWN: HandleViewMouseDown(message, text); break;
    case frame::VIEW_DBLCLICK: HandleViewDblClick(message, text); break;
    default: break;  // drag and right press: default handling, nothing of the window's own
  }
}

namespace {

struct MouseText {
  double x = 0;
  double y = 0;
  int tag = 0;
};

// "x,y,tag" with '.' as the decimal point; runs of commas count as one separator.
bool ParseMouseText(const QString& text, MouseText& out) {
  const QStringList fields = text.split(u',', Qt::SkipEmptyParts);
  if (fields.size() < 3) return false;
  bool okX = false, okY = false, okTag = false;
  out.x = QLocale::c().toDouble(fields[0].trimmed(), &okX);
  out.y = QLocale::c().toDouble(fields[1].trimmed(), &okY);
  out.tag = fields[2].trimmed().toInt(&okTag);
  return okX && okY && okTag;
}

}  // namespace

void TF1::HandleViewMouseMove(int message, const QString& text) {
  if (FirstShow != 0 || message != frame::VIEW_MOUSEMOVE) return;
  MouseText m;
  if (!ParseMouseText(text, m)) {
    ports_.messages.Plain(QStringLiteral("Error - 0001"));
    return;
  }
  status_[0]->setText(m.tag == 0 ? QString::asprintf("N:%.3f E:%.3f", m.y, m.x) : QString());
}

void TF1::HandleViewMouseDown(int message, const QString&) {
  if (FirstShow != 0 || message != frame::VIEW_MOUSEDOWN) return;
}

void TF1::HandleViewDblClick(int message, const QString& text) {
  if (FirstShow != 0 || message != frame::VIEW_DBLCLICK) return;
  MouseText m;
  try {
    if (!ParseMouseText(text, m)) throw std::runtime_error("mouse text");
    // The plot keeps its margin, so a refit by hand shows its edge crosses and names whole as the open did.
    if (m.tag == 0 && PointView) {
      FitPlot();
    } else if (frame::TframePaintBox* f = FrameByTag(m.tag)) {
      f->ZoomExtents();
    }
  } catch (const std::exception&) {
    ports_.messages.Plain(QStringLiteral("Error - 0003"));
  }
}

void TF1::aPager1Changing(int from, int to, bool& allow) {
  if (property("Tag").toInt() == 1) return;
  if (from == 0 && aPager1_->Tag == 0) {
    ports_.messages.Warning(kNoData);
    allow = false;
    return;
  }
  panels_[from]->hide();
  panels_[to]->show();
  if (to == 2) {
    CoverView->SetViewVisible(false);
    CoverView->ZoomExtents();
    CoverView->SetViewVisible(true);
  }
  EnterBookPage(to);
}

void TF1::ShowWaitPanel() {
  pnlMsg_->move(static_cast<int>((frameGeometry().width() - pnlMsg_->width()) * 0.5), pnlMsg_->y());
  pnlMsg_->show();
  pnlMsg_->raise();
  repaint();
  if (!property("waitCursor").toBool()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setProperty("waitCursor", true);
  }
}

void TF1::HideWaitPanel() {
  pnlMsg_->hide();
  if (property("waitCursor").toBool()) {
    QApplication::restoreOverrideCursor();
    setProperty("waitCursor", false);
  }
}

QLabel* TF1::StatusPanel(int index) const { return status_[index]; }

QWidget* TF1::Panel(int page) const { return panels_[page]; }

void TF1::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    ports_.messages.Warning(data::kOutOfMemoryMessage);
  } catch (const std::exception& e) {
    const QString what = QString::fromUtf8(e.what());
    ports_.messages.Plain(what.isEmpty() ? QStringLiteral("오류가 발생했습니다.") : what);
  } catch (...) {
    ports_.messages.Plain(QStringLiteral("오류가 발생했습니다."));
  }
  RefreshGrids();
}

void TF1::RefreshGrids() {
  grid1Model_->Refresh();
  grid3Model_->Refresh();
  SyncHiddenColumns();
  if (aPager1_->Tag != 0) ShowPageLabels();
}

void TF1::SyncHiddenColumns() {
  for (int c = 1; c < doc_.Grid1.AllColCount(); ++c) {
    grid1View_->setColumnHidden(c - 1, doc_.Grid1.IsColumnHidden(c));
  }
}

void TF1::InputsFromPage() { doc_.Inputs = inputPage_->Values(); }

void TF1::InputsToPage() { inputPage_->Load(doc_.Inputs); }

bool TF1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QAbstractButton*>(watched) &&
      watched->parent() == grid1View_) {
    Guarded([&] { Grid1DblClickCell(0, 0); });
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {

// A drop is taken as a copy, or as a link where the source offers no copy, never as a move: a source
// that honours a move deletes the surveyor's file once it is dropped.
bool AcceptAsCopy(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return false;
  for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
    if (event->possibleActions().testFlag(action)) {
      event->setDropAction(action);
      event->accept();
      return true;
    }
  }
  event->ignore();
  return false;
}

}  // namespace

void TF1::dragEnterEvent(QDragEnterEvent* event) { AcceptAsCopy(event); }

void TF1::dragMoveEvent(QDragMoveEvent* event) { AcceptAsCopy(event); }

void TF1::dropEvent(QDropEvent* event) {
  if (!AcceptAsCopy(event)) return;
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) paths << url.toLocalFile();
  Guarded([&] { DropFiles(paths); });
}

}  // namespace app
