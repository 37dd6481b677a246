// The main window driven through its handlers and ports: no box, dialog or shell call can block.
#include "main/main_window.h"
#include "main_window_fixture.h"
#include "focus_support.h"

#include "data/checks.h"
#include "data/observation_grid.h"
#include "data/out_of_memory.h"
#include "frame/frame_paint_box.h"
#include "main/about_dialog.h"
#include "main/caption_bar.h"
#include "main/input_page.h"
#include "main/string_grid_model.h"
#include "main/tool_bar_pager.h"
#include "platform/cad/drawing.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"
#include "platform/text/number_format.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using main_window_test::kSmallSurvey;
using main_window_test::WriteSurvey;
// A project file that opens, and one that the reader refuses with −1, both kept beside the tests.
const QString kProject = QStringLiteral(FIXTURES_DIR "/project/round_trip.ZR2");
const QString kExample = main_window_test::kExampleSurvey;
const QString kNotProject = QStringLiteral(FIXTURES_DIR "/project/not_project.ZR2");

using Kind = ui::RecordedMessage::Kind;

// Hides the fixture's Make, which takes a program folder, with one that takes command-line
// arguments and can leave the window hidden.
class MainWindowTest : public main_window_test::MainWindowFixture {
 protected:
  std::unique_ptr<app::TF1> Make(QStringList arguments = {}, bool show = true) {
    return MakeWindow(std::move(arguments), show);
  }

  // Counts the TEXT or POINT entities of one layer; a view without a drawing counts 0.
  static int CountEntities(const frame::TframePaintBox* view, const QString& layer, bool text) {
    const cad::Drawing* d = view->GetCadImage();
    if (!d) return 0;
    int n = 0;
    for (const auto& e : d->Entities()) {
      if (e.layer != layer) continue;
      if (text ? std::holds_alternative<cad::TextShape>(e.shape) : std::holds_alternative<cad::PointShape>(e.shape)) ++n;
    }
    return n;
  }

  // Dereferences the drawing unchecked, so it is called only on views that have one. Heights come
  // out in entity order, so two lists taken from the same drawing compare element by element.
  static std::vector<double> TextHeights(const frame::TframePaintBox* view, const QString& layer) {
    std::vector<double> out;
    for (const auto& e : view->GetCadImage()->Entities()) {
      if (e.layer == layer) {
        if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) out.push_back(t->height);
      }
    }
    return out;
  }

  // The bool from the comparison adds 0 or 1 for each overlay whose Name matches.
  static int CountOverlays(const frame::TframePaintBox* view, const QString& name) {
    int n = 0;
    for (const auto& item : view->Overlays()) n += item.Name == name;
    return n;
  }

  // Pairs start at row 1, after the header row, and take two rows each; IsPrintablePair is asked
  // about each pair's first row and its bool is summed.
  static int PrintablePairs(const grid::StringGrid& g) {
    int n = 0;
    for (int i = 1; i < g.RowCount(); i += 2) n += data::IsPrintablePair(g, i);
    return n;
  }

};

// Every other page is refused with one warning while no data is loaded, and the first panel stays
// shown.
TEST_F(MainWindowTest, LeavingTheFirstPageWithoutDataIsRefused) {
  auto w = Make();
  for (int page = 1; page < 5; ++page) {
    // Cleared on every round, so each refusal must add exactly one box.
    messages.messages.clear();
    w->aPager1()->RequestPage(page);
    EXPECT_EQ(w->aPager1()->ActivePageIndex(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], (ui::RecordedMessage{Kind::Warning, QStringLiteral("주의"), QStringLiteral("자료가 없습니다")}));
    EXPECT_TRUE(w->Panel(0)->isVisible());
  }
}

// With data loaded, any page can follow any other, in any order.
TEST_F(MainWindowTest, PagesChangeFreelyWithData) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  for (int page : {3, 1, 4, 2, 0}) {
    w->aPager1()->RequestPage(page);
    EXPECT_EQ(w->aPager1()->ActivePageIndex(), page);
    // Exactly one panel is visible, the one of the active page.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(w->Panel(p)->isVisible(), p == page) << page << " " << p;
  }
}

// A frame message sent before the first show is ignored, so the status bar stays empty.
TEST_F(MainWindowTest, FrameMessagesReachTheStatusBarOnlyAfterTheFirstShow) {
  auto hidden = Make({}, false);
  hidden->FrameMessage(frame::VIEW_MOUSEMOVE, QStringLiteral("1.0,2.0,0"));
  EXPECT_TRUE(hidden->StatusPanel(0)->text().isEmpty());

  auto w = Make();
  struct Case { int message; QString text; QString status; };
  // The text is "x,y,tag" and empty fields are skipped, so "1.5,,,2.25,0" reads as 1.5, 2.25 and
  // tag 0. Only tag 0, the point plot, writes the status, north (the second number) before east
  // with three decimals; tag 1 clears it.
  const Case cases[] = {
      {frame::VIEW_MOUSEMOVE, QStringLiteral("202264.779,545169.814,0"), QStringLiteral("N:545169.814 E:202264.779")},
      {frame::VIEW_MOUSEMOVE, QStringLiteral("1.5,,,2.25,0"), QStringLiteral("N:2.250 E:1.500")},
      {frame::VIEW_MOUSEMOVE, QStringLiteral("105.000,148.500,1"), QString()},
      {frame::VIEW_MOUSEDOWN, QStringLiteral("7.0,8.0,0"), QString()},  // a press changes nothing
  };
  for (const auto& c : cases) {
    w->StatusPanel(0)->setText(QStringLiteral("before"));
    w->FrameMessage(c.message, c.text);
    // A mouse press changes nothing, so the panel keeps "before"; a move from another frame
    // empties it.
    EXPECT_EQ(w->StatusPanel(0)->text(), c.message == frame::VIEW_MOUSEDOWN ? QStringLiteral("before") : c.status)
        << c.text.toStdString();
  }
  EXPECT_TRUE(Boxes().empty());
  // A text that cannot be read as coordinates raises the "Error - 0001" box.
  w->FrameMessage(frame::VIEW_MOUSEMOVE, QStringLiteral("junk"));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().text, QStringLiteral("Error - 0001"));
}

TEST_F(MainWindowTest, OpeningAMeasurementFileFillsGridsPlotAndInputs) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  const data::SurveyDocument& doc = w->Document();
  // Tag 1 marks loaded data, Hint holds the full path and the caption shows only the file name.
  EXPECT_EQ(w->aPager1()->Tag, 1);
  EXPECT_EQ(w->aPager1()->Hint, kExample);
  EXPECT_EQ(w->aPager1()->Caption(), QStringLiteral("survey.ELT"));
  EXPECT_GT(doc.Grid1.RowCount(), 2);
  // Row 0 is the header and the last row is empty, as the selection test below relies on, so with
  // pairs from row 1 the count is even.
  EXPECT_EQ(doc.Grid1.RowCount() % 2, 0);

  // Every flag of the flag grid paints its cell red in the view, and only those.
  const QAbstractItemModel* model = w->Grid1View()->model();
  int red = 0;
  for (int r = 1; r < doc.Grid1.RowCount(); ++r) {
    for (int c = 1; c < doc.Grid1.AllColCount(); ++c) {
      const QVariant bg = model->index(r - 1, c - 1).data(Qt::BackgroundRole);
      // Grid2 mirrors Grid1 cell for cell; "1" marks a flagged cell.
      const bool flagged = doc.Grid2.Cell(c, r) == QLatin1String("1");
      // The background role is set exactly when the cell is flagged, and is left unset on every
      // other cell.
      EXPECT_EQ(bg.isValid(), flagged) << r << "," << c;
      red += flagged;
    }
  }
  // The example file must contain at least one flagged cell, or the loop above proves nothing.
  EXPECT_GT(red, 0);

  // One POINT, one name and one marker per printable pair.
  const int pairs = PrintablePairs(doc.Grid1);
  EXPECT_GT(pairs, 0);
  // One POINT on _MeasPts, one TEXT on _PtNo and one overlay marker for each printable pair, and
  // none for pairs that cannot be printed.
  EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), pairs);
  EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_PtNo"), true), pairs);
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_MeasPts")), pairs);

  // Dates from the first point's session-1 start, inspection date from the clock; origin from the head.
  const double first = *text::EncodeDateTime({2024, 5, 14, 9, 0, 0});
  EXPECT_NEAR(doc.Inputs.adate1_1, first, 1e-9);
  EXPECT_NEAR(doc.Inputs.adate2_1, first, 1e-9);
  EXPECT_NEAR(doc.Inputs.adate3_1, first, 1e-9);
  // The inspection date comes from the fixture's fixed clock, not from the file.
  EXPECT_DOUBLE_EQ(doc.Inputs.adate1_2, 45500.25);
  // The projection origin is read from the file's head into e3_004.
  EXPECT_EQ(doc.Inputs.e3_004, QStringLiteral("중부원점"));
  // The silent capture ran: the records are loaded and no box was shown.
  EXPECT_EQ(doc.CoverHeader.Loaded, 1);
  EXPECT_EQ(doc.ResultHeader.Text[4], QStringLiteral("중부원점"));
  EXPECT_TRUE(Boxes().empty());
  // The wait panel is hidden again once the open ends.
  EXPECT_FALSE(w->PnlMsg()->isVisible());
  EXPECT_TRUE(w->Panel(0)->isVisible());

  // Plotting twice gives the same drawing.
  w->DrawMeasuredPoints();
  // Replotting clears the earlier points and markers before drawing, so the counts stay the same.
  EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), pairs);
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_MeasPts")), pairs);
}

TEST_F(MainWindowTest, OpeningAProjectFileAndRefusingABadOne) {
  auto w = Make();
  ASSERT_EQ(w->OpenProjectFile(kProject), 1);
  EXPECT_EQ(w->aPager1()->Tag, 1);
  EXPECT_EQ(w->aPager1()->Caption(), QStringLiteral("round_trip.ZR2"));
  // A full copy, kept so the refused open can be compared against the earlier state.
  const data::SurveyDocument before = w->Document();
  EXPECT_GT(before.Grid1.RowCount(), 2);
  EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), PrintablePairs(before.Grid1));

  messages.messages.clear();
  // −1 means the file was refused; the loaded data must not be touched.
  EXPECT_EQ(w->OpenProjectFile(kNotProject), -1);
  EXPECT_FALSE(Boxes().empty());  // the reader says why
  const data::SurveyDocument& after = w->Document();
  // Cell by cell: a failed read must not leave a partly filled grid.
  for (int r = 0; r < before.Grid1.RowCount(); ++r) {
    for (int c = 0; c < before.Grid1.AllColCount(); ++c) ASSERT_EQ(after.Grid1.Cell(c, r), before.Grid1.Cell(c, r));
  }
  EXPECT_EQ(after.Grid1.RowCount(), before.Grid1.RowCount());
  EXPECT_EQ(after.CoverHeader, before.CoverHeader);
  // Hint and caption still name the project opened before.
  EXPECT_EQ(w->aPager1()->Hint, kProject);
  EXPECT_EQ(w->aPager1()->Caption(), QStringLiteral("round_trip.ZR2"));
}

TEST_F(MainWindowTest, TheReplaceQuestionAnsweredNoOpensNoDialog) {
  auto w = Make();
  w->AdvGlowButton1Click();  // nothing loaded yet: no question, the dialog is cancelled
  EXPECT_TRUE(Boxes().empty());
  // One request was made, and the scripted dialogs with no answers give none back.
  EXPECT_EQ(dialogs.requests.size(), 1u);
  // The filter is written as caption|pattern pairs joined by bars.
  EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("측정 파일(*.ELT)|*.ELT|RAW 파일(*.RAW)|*.RAW"));

  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  dialogs.requests.clear();
  // The first question is answered No.
  messages.answers = {false};
  w->AdvGlowButton20Click();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].kind, Kind::Question);
  EXPECT_EQ(Boxes()[0].text, QStringLiteral("자료가 있습니다. 계속하면 기존 자료가 삭제 됩니다.\n\n계속하시겠습니까?"));
  // No ends the command before its file dialog.
  EXPECT_TRUE(dialogs.requests.empty());

  // Yes, then the dialog returns the project file, which button 20 opens.
  messages.answers = {true};
  dialogs.answers = {kProject};
  w->AdvGlowButton20Click();
  EXPECT_EQ(w->aPager1()->Hint, kProject);
}

// Only a single argument naming an existing .ELT or .ZR2 file opens, and the extension is matched
// without regard to case. A .RAW file, two arguments, a blank, an empty string, a file that does
// not exist and no argument at all open nothing.
TEST_F(MainWindowTest, CommandLineRule) {
  QTemporaryDir dir;
  const QString lowerZr2 = dir.filePath(QStringLiteral("saved.zr2"));
  const QString raw = dir.filePath(QStringLiteral("field.RAW"));
  ASSERT_TRUE(QFile::copy(kProject, lowerZr2));
  ASSERT_TRUE(QFile::copy(kSmallSurvey, raw));
  struct Case { QStringList args; bool opens; };
  const Case cases[] = {
      {{kSmallSurvey}, true},
      {{lowerZr2}, true},
      {{raw}, false},
      {{kSmallSurvey, kProject}, false},
      {{QStringLiteral(" ")}, false},
      {{QString()}, false},
      {{dir.filePath(QStringLiteral("missing.ELT"))}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    auto w = Make(c.args);
    // Tag stays 0 when the argument was not opened.
    EXPECT_EQ(w->aPager1()->Tag, c.opens ? 1 : 0) << c.args.join(u'|').toStdString();
  }
}

TEST_F(MainWindowTest, DroppedFiles) {
  auto w = Make();
  // Two files dropped at once open nothing.
  w->DropFiles({kSmallSurvey, kSmallSurvey});
  EXPECT_EQ(w->aPager1()->Tag, 0);
  w->DropFiles({kSmallSurvey});
  EXPECT_EQ(w->aPager1()->Tag, 1);
  // A drop asks nothing, also with data loaded.
  w->DropFiles({kProject});
  EXPECT_EQ(w->aPager1()->Hint, kProject);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MainWindowTest, SavingAndItsFailure) {
  auto w = Make();
  // Without data the save stops with a warning before any dialog.
  w->AdvGlowButton5Click();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, QStringLiteral("자료가 없습니다"));
  EXPECT_TRUE(dialogs.requests.empty());

  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("out.ZR2"));
  messages.messages.clear();
  dialogs.answers = {target};
  w->AdvGlowButton5Click();
  ASSERT_EQ(Boxes().size(), 1u);
  // A confirmation box with the caption "확인" reports the save.
  EXPECT_EQ(Boxes()[0], (ui::RecordedMessage{Kind::Confirmation, QStringLiteral("확인"), QStringLiteral("데이터파일 저장 완료")}));
  EXPECT_TRUE(QFile::exists(target));
  EXPECT_EQ(w->aPager1()->Hint, kSmallSurvey);  // saving does not change the current data path

  messages.messages.clear();
  // A folder that does not exist makes the write fail; the warning follows, and the wait panel is
  // hidden again.
  dialogs.answers = {dir.filePath(QStringLiteral("no/such/folder/out.ZR2"))};
  w->AdvGlowButton5Click();
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), (ui::RecordedMessage{Kind::Warning, QStringLiteral("주의"), QStringLiteral("데이터파일 저장 실패")}));
  EXPECT_FALSE(w->PnlMsg()->isVisible());
}

// Control characters pasted into a header field are written to the file as single blanks and read
// back that way.
TEST_F(MainWindowTest, AHeaderTextPastedAfterAControlCharacterSurvivesASaveAndAnOpen) {
  struct Case {
    const char* edit;
    QString pasted;
    QString kept;
  };
  // Each case pastes a text with a TAB, ESC or VT; the text kept has a single blank in place of
  // each control character.
  const Case cases[] = {
      {"e1_03", QStringLiteral("\t포항01"), QStringLiteral(" 포항01")},        // 측량자, after a TAB
      {"e2_05", QStringLiteral("\x1B포항01"), QStringLiteral(" 포항01")},      // 세트명, after an ESC
      {"e2_06", QStringLiteral("\v포항01"), QStringLiteral(" 포항01")},        // 기준국 점명, after a VT
      {"e1_04", QStringLiteral("포항\t01 홍길동"), QStringLiteral("포항 01 홍길동")},  // 검사자, a TAB inside
  };
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  for (const Case& c : cases) {
    QLineEdit* edit = w->InputPageWidget()->Edit(QString::fromLatin1(c.edit));
    ASSERT_NE(edit, nullptr) << c.edit;
    edit->clear();
    QApplication::clipboard()->setText(c.pasted);
    edit->paste();
    // The edit itself keeps the control character; it is replaced only on the way into the
    // records.
    ASSERT_EQ(edit->text(), c.pasted) << c.edit;
  }
  Click(*w, "AdvGlowButton15");  // 기본자료 적용
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pasted.ZR2"));
  messages.messages.clear();
  dialogs.answers = {path};
  w->AdvGlowButton5Click();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, QStringLiteral("데이터파일 저장 완료"));

  // In the file: the cover's 측량자 and 검사자, the observation record's 세트명 and 기준국 점명.
  const QList<QByteArray> lines = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>{};
  }();
  // Lines end in CR LF, so splitting at '\n' leaves '\r' on each line, markers included.
  const qsizetype f01 = lines.indexOf("F01\r");
  const qsizetype f02 = lines.indexOf("F02\r");
  ASSERT_GT(f01, 0);
  ASSERT_GT(f02, f01);
  // Positions count from the record markers: cover texts begin three lines after F01, 측량자 at index
  // 5 and 검사자 at 7; observation texts begin two lines after F02, 세트명 at 5 and 기준국 점명 at 6.
  EXPECT_EQ(lines[f01 + 3 + 5], text::ToCp949(cases[0].kept) + '\r');
  EXPECT_EQ(lines[f01 + 3 + 7], text::ToCp949(cases[3].kept) + '\r');
  EXPECT_EQ(lines[f02 + 2 + 5], text::ToCp949(cases[1].kept) + '\r');
  EXPECT_EQ(lines[f02 + 2 + 6], text::ToCp949(cases[2].kept) + '\r');

  // A fresh window reads the saved file, so nothing comes from the first window's state.
  auto opened = Make();
  ASSERT_EQ(opened->OpenProjectFile(path), 1);
  for (const Case& c : cases) {
    EXPECT_EQ(opened->InputPageWidget()->Edit(QString::fromLatin1(c.edit))->text(), c.kept) << c.edit;
  }
  EXPECT_EQ(opened->InputPageWidget()->Edit(QStringLiteral("e3_005"))->text(), cases[0].kept);  // 결과부 관측자
  EXPECT_EQ(opened->Document().ResultHeader.Text[6], cases[1].kept);                         // 결과부 세트명
}

TEST_F(MainWindowTest, ASaveRefusedForATextTooLongNamesItAndKeepsTheOldFile) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("survey.ZR2"));
  dialogs.answers = {path};
  w->AdvGlowButton5Click();
  // The first, valid save is read back so the refused one can be compared against it.
  const QByteArray old = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(old.isEmpty());

  // 127 Hangul as the address and 127 as the district: each fits the cover, but 기본자료 적용 makes
  // the district's name of both, 514 bytes, in the observation record and the result book.
  w->InputPageWidget()->Edit(QStringLiteral("e1_01"))->setText(QString(127, u'가'));
  w->InputPageWidget()->Edit(QStringLiteral("e1_02"))->setText(QString(127, u'나'));
  Click(*w, "AdvGlowButton15");
  // 127 + 127 Hangul at 2 CP949 bytes each give 508 bytes, plus the two blanks and "지구" at 4
  // bytes: 508 + 2 + 4 = 514.
  ASSERT_EQ(text::ToCp949(w->Document().ObservationHeader.Text[1]).size(), 514);
  messages.messages.clear();
  dialogs.answers = {path};
  w->AdvGlowButton5Click();

  // The limit quoted to the user: 255 bytes, which is 127 Hangul.
  const QString tooLong = QStringLiteral(": 글자가 너무 깁니다 (최대 255바이트, 한글 127자).");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].kind, Kind::Warning);
  // One warning names every field too long, each on its own line, below the failure line.
  EXPECT_EQ(Boxes()[0].text, QStringLiteral("데이터파일 저장 실패\n관측기록부 지구명") + tooLong +
                                 QStringLiteral("\n결과부 지구명") + tooLong);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The refused save leaves the old file byte for byte, and no other file, hidden ones included,
  // in the folder.
  EXPECT_EQ(f.readAll(), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("survey.ZR2")});
}

// The open command runs out of memory after the replace question and before any file is read.
TEST_F(MainWindowTest, ACommandThatRunsOutOfMemorySaysSoAndKeepsTheData) {
  // Memory runs out inside the open command, after the question and before the file is read.
  struct NoMemoryDialogs : ui::ScriptedFileDialogs {
    // Every open dialog throws bad_alloc, as if memory ran out while it was being made.
    std::optional<QString> OpenFile(const ui::FileDialogRequest&) override { throw std::bad_alloc(); }
  } noMemory;
  // Built directly with the throwing dialogs and never shown; the measurement open below makes no
  // dialog request, so it still succeeds.
  app::TF1 w(app::Ports{messages, noMemory, shell, clock}, QStringLiteral(APP_DIR), {});
  ASSERT_EQ(w.OpenMeasurementFile(kSmallSurvey), 1);
  const int rows = w.Document().Grid1.RowCount();
  messages.messages.clear();
  // Yes to the replace question, so the command reaches the dialog that throws.
  messages.answers = {true};
  Click(w, "AdvGlowButton20");
  // The handler turns bad_alloc into a warning with the shared out-of-memory text; the grid and
  // the data path stay as they were.
  EXPECT_EQ(Boxes().back(), (ui::RecordedMessage{Kind::Warning, QStringLiteral("주의"), data::kOutOfMemoryMessage}));
  EXPECT_EQ(w.Document().Grid1.RowCount(), rows);
  EXPECT_EQ(w.aPager1()->Hint, kSmallSurvey);
}

// Button 26 applies the typed name height to every name in the point plot.
TEST_F(MainWindowTest, ApplyNameHeight) {
  auto w = Make();
  w->AdvGlowButton26Click();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, QStringLiteral("자료가 없습니다"));

  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  messages.messages.clear();
  // Opening plotted the points, which wrote a height into the field in place of the start-up
  // "0.0000".
  EXPECT_NE(w->edTextHt()->text(), QStringLiteral("0.0000"));
  w->edTextHt()->setText(QStringLiteral("2.5"));
  w->AdvGlowButton26Click();
  EXPECT_TRUE(Boxes().empty());
  // Every named row of the grid gets its name, printable or not.
  int named = 0;
  // Both rows of a pair count when column 1 holds a name, so apply names rows that the plot left
  // out.
  for (int r = 1; r < w->Document().Grid1.RowCount(); ++r) named += !w->Document().Grid1.Cell(1, r).isEmpty();
  const auto heights = TextHeights(w->PointView, QStringLiteral("_PtNo"));
  EXPECT_EQ(static_cast<int>(heights.size()), named);
  for (double h : heights) EXPECT_DOUBLE_EQ(h, 2.5);

  // Zero, a negative number, text and an empty field are each refused with one warning, and the
  // names keep the heights they had.
  for (const char* bad : {"0", "-1", "abc", ""}) {
    messages.messages.clear();
    w->edTextHt()->setText(QString::fromLatin1(bad));
    w->AdvGlowButton26Click();
    ASSERT_EQ(Boxes().size(), 1u) << bad;
    EXPECT_EQ(Boxes()[0].kind, Kind::Warning);
    EXPECT_EQ(TextHeights(w->PointView, QStringLiteral("_PtNo")), heights) << bad;
  }
}

TEST_F(MainWindowTest, ApplyShowsTheHeightItUsedWithFourDecimals) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  struct Case {
    const char* typed;
    const char* shown;  // after "적용"
    double used;        // 0: refused, the names stay as they were
  };
  // Blanks around the number are dropped and it is rounded to four decimals and written back: "
  // 1.23456 " becomes 1.2346, and 0.00005 rounds up to 0.0001. 0.00004 rounds to 0, so it is
  // refused and the field keeps what was typed.
  const Case cases[] = {
      {"2.5", "2.5000", 2.5},
      {"3", "3.0000", 3.0},
      {" 1.23456 ", "1.2346", 1.2346},
      {"0.00005", "0.0001", 0.0001},
      {"0.00004", "0.00004", 0.0},  // four decimals make it 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<double> before = TextHeights(w->PointView, QStringLiteral("_PtNo"));
    messages.messages.clear();
    w->edTextHt()->setText(QString::fromLatin1(c.typed));
    Click(*w, "AdvGlowButton26");
    EXPECT_EQ(w->edTextHt()->text(), QString::fromLatin1(c.shown));
    const std::vector<double> after = TextHeights(w->PointView, QStringLiteral("_PtNo"));
    // A refused height leaves every name as it was and adds one box.
    if (c.used == 0.0) {
      EXPECT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_TRUE(Boxes().empty());
    ASSERT_FALSE(after.empty());
    for (double h : after) EXPECT_DOUBLE_EQ(h, c.used);
  }
}

// The height is typed and 적용 pressed as the user does it: the focus leaves the field for the button,
// whatever the machine's locale. The field reads what it shows as every number of the program is read,
// so a comma, which is no part of a number, is refused with the field's box and not taken for a
// thousands separator; nothing typed is dropped or changed on the way.
TEST_F(MainWindowTest, ATypedNameHeightIsReadAsItStandsUnderEveryLocale) {
  struct Case {
    const char* typed;
    const char* shown;  // after "적용"
    double used;        // 0: refused with the box, the names stay as they were
  };
  // A comma is refused under every locale, the German one included, while "1e1" reads as 10.
  const Case cases[] = {
      {"17,5", "17,5", 0.0},
      {"1,234.5", "1,234.5", 0.0},
      {"17.5", "17.5000", 17.5},
      {"1e1", "10.0000", 10.0},
  };
  // The locale of the run comes back however the test ends.
  const struct RestoreLocale {
    // A default-built QLocale is the current default locale, kept so the destructor can restore it
    // even when an ASSERT returns early.
    QLocale saved;
    ~RestoreLocale() { QLocale::setDefault(saved); }
  } restore;
  // The C locale, one with a decimal comma and the Korean one.
  const QLocale locales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::Korean, QLocale::SouthKorea)};
  for (const QLocale& locale : locales) {
    QLocale::setDefault(locale);
    auto w = Make();
    // Focus reaches the field only in an active window, and the field's focus-out handling is what
    // this test goes through.
    ASSERT_TRUE(app::test::ShowActive(w.get()));
    ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
    auto* apply = w->findChild<QPushButton*>(QStringLiteral("AdvGlowButton26"));
    ASSERT_NE(apply, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << locale.name().toStdString() << " " << c.typed);
      const std::vector<double> before = TextHeights(w->PointView, QStringLiteral("_PtNo"));
      ASSERT_FALSE(before.empty());
      messages.messages.clear();
      QLineEdit* edit = w->edTextHt();
      // The field takes focus as if clicked, so leaving it later is a real focus change.
      edit->setFocus(Qt::MouseFocusReason);
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(c.typed));
      // Focus moves to the button before the click, so the field handles its focus-out first, as
      // it does when the user presses 적용.
      app::test::Leave(edit, apply);
      apply->click();
      EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
      const std::vector<double> after = TextHeights(w->PointView, QStringLiteral("_PtNo"));
      if (c.used == 0.0) {
        // Exactly one box, with this text and caption, and nothing from the focus-out.
        EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{{Kind::Warning, QStringLiteral("주의"),
                                                              QStringLiteral("글자크기는 0보다 큰 숫자여야 합니다")}}));
        EXPECT_EQ(after, before);
        continue;
      }
      EXPECT_TRUE(Boxes().empty());
      ASSERT_FALSE(after.empty());
      for (double h : after) EXPECT_DOUBLE_EQ(h, c.used);
    }
  }
}

TEST_F(MainWindowTest, GridEvents) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  data::SurveyDocument& doc = w->Document();

  // The remark of a clicked row, and nothing for the header row.
  int faulted = -1;
  // Column 18 holds the remark; the first row that has one is used.
  for (int r = 1; r < doc.Grid1.RowCount() && faulted < 0; ++r) {
    if (!doc.Grid1.Cell(18, r).isEmpty()) faulted = r;
  }
  ASSERT_GT(faulted, 0);
  // Grid1ClickCell takes the row first; Grid1SelectCell below takes the column first and the row
  // second.
  w->Grid1ClickCell(faulted, 3);
  // Status panel 1 shows "ERROR : " followed by the row's remark.
  EXPECT_EQ(w->StatusPanel(1)->text(), QStringLiteral("ERROR : ") + doc.Grid1.Cell(18, faulted));
  w->Grid1ClickCell(0, 3);
  EXPECT_TRUE(w->StatusPanel(1)->text().isEmpty());

  // Only the corner cell toggles the hidden columns.
  EXPECT_TRUE(w->Grid1View()->isColumnHidden(13));
  // A double click on a cell other than the corner leaves the hidden columns hidden.
  w->Grid1DblClickCell(1, 0);
  EXPECT_TRUE(w->Grid1View()->isColumnHidden(13));
  w->Grid1DblClickCell(0, 0);
  // View columns 13 to 17 are grid columns 14 to 18, all shown after one corner double click and
  // hidden after the next.
  EXPECT_FALSE(w->Grid1View()->isColumnHidden(13));
  EXPECT_FALSE(w->Grid1View()->isColumnHidden(17));
  w->Grid1DblClickCell(0, 0);
  EXPECT_TRUE(w->Grid1View()->isColumnHidden(17));

  // The selected point gets one red disc; a row whose coordinate is no number loses it without a box.
  w->Grid1SelectCell(3, 2);
  // Selecting a cell adds one disc on _SelPtNo.
  ASSERT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1);
  w->Grid1SelectCell(3, 1);
  // Selecting another row moves the disc; it does not add a second.
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1);
  w->DrawMeasuredPoints();
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1);  // a new plot keeps it
  // Column 6 of row 1 becomes "x", which cannot be read as a coordinate.
  doc.Grid1.SetCell(6, 1, QStringLiteral("x"));
  messages.messages.clear();
  w->Grid1SelectCell(3, 1);
  // The disc is removed and no box appears.
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 0);
  EXPECT_TRUE(Boxes().empty());
  // The empty last row has no point, so nothing is marked.
  w->Grid1SelectCell(3, doc.Grid1.RowCount() - 1);  // the empty last row
  EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 0);
}

TEST_F(MainWindowTest, PlotSkipsPairsWithUnreadableCoordinatesAndSaysSo) {
  QTemporaryDir dir;
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  const QString saved = dir.filePath(QStringLiteral("bad.ZR2"));
  dialogs.answers = {saved};
  // The survey is saved first; its file is then edited on disk.
  w->AdvGlowButton5Click();
  // Spoil one coordinate in the saved file, then open it.
  QFile f(saved);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  f.close();
  const QByteArray x = w->Document().Grid1.Cell(6, 1).toLatin1();
  ASSERT_FALSE(x.isEmpty());
  // Every occurrence of the row-1 coordinate text in the file becomes "12x4", which cannot be read
  // as a number.
  bytes.replace(x, QByteArray("12x4"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();

  messages.messages.clear();
  // The open still succeeds; only the plot leaves the point out.
  ASSERT_EQ(w->OpenProjectFile(saved), 1);
  EXPECT_EQ(w->aPager1()->Tag, 1);
  // The checks say their own word about the cell; the plot names the point it had to leave out.
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().kind, Kind::Warning);
  // The last warning names the point by row and name, "1행 " followed by the point name.
  EXPECT_TRUE(Boxes().back().text.contains(QStringLiteral("1행 ") + w->Document().Grid1.Cell(1, 1)));
  const int pairs = PrintablePairs(w->Document().Grid1);
  // Exactly the spoiled pair is left out of the plot.
  EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), pairs - 1);
}

TEST_F(MainWindowTest, ApplyingTheInputPage) {
  auto w = Make();
  // Without data, apply still runs and confirms with a box.
  w->AdvGlowButton15Click();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], (ui::RecordedMessage{Kind::Confirmation, QStringLiteral("확인"), QStringLiteral("자료가 적용되었습니다!")}));
  messages.messages.clear();
  // A tag of 1 makes the next click silent; the click after it shows the box again, so the silent
  // run resets the tag.
  w->AdvGlowButton15Tag = 1;
  w->AdvGlowButton15Click();
  EXPECT_TRUE(Boxes().empty());
  w->AdvGlowButton15Click();
  EXPECT_EQ(Boxes().size(), 1u);

  // "자료 초기화" resets the page and leaves the records as captured.
  const data::DiF01 cover = w->Document().CoverHeader;
  const data::DiF03 result = w->Document().ResultHeader;
  // Reset, button 16, puts the page back to its start values, the clock's date among them, and
  // leaves the captured records as they were.
  w->AdvGlowButton16Click();
  EXPECT_EQ(w->Document().CoverHeader, cover);
  EXPECT_EQ(w->Document().ResultHeader, result);
  EXPECT_DOUBLE_EQ(w->Document().Inputs.adate1_1, 45500.25);
}

TEST_F(MainWindowTest, ResultListToggle) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  w->aPager1()->RequestPage(4);
  // The captions differ on purpose in the test: "자료 보기" at first, "보기전환" after one click, then
  // "자료보기" without the blank.
  EXPECT_EQ(w->AdvGlowButton8()->text(), QStringLiteral("자료 보기"));
  w->AdvGlowButton8Click();
  EXPECT_EQ(w->AdvGlowButton8()->text(), QStringLiteral("보기전환"));
  // The first click shows the list and hides the drawing panel; the second restores the drawing.
  EXPECT_TRUE(w->Grid3View()->isVisible());
  EXPECT_FALSE(w->PanelDraw3()->isVisible());
  w->AdvGlowButton8Click();
  EXPECT_EQ(w->AdvGlowButton8()->text(), QStringLiteral("자료보기"));
  EXPECT_FALSE(w->Grid3View()->isVisible());
  EXPECT_TRUE(w->PanelDraw3()->isVisible());
}

TEST_F(MainWindowTest, TheResultListShowsItsNineHeadingsWithTheNumbersFirst) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  w->aPager1()->RequestPage(4);
  w->AdvGlowButton8Click();
  QTableView* view = w->Grid3View();
  ASSERT_TRUE(view->isVisible());
  const QAbstractItemModel* model = view->model();
  const QStringList headings = {QStringLiteral("순번"), QStringLiteral("점명"), QStringLiteral("위도"),
                                QStringLiteral("경도"), QStringLiteral("타원체고"), QStringLiteral("X"),
                                QStringLiteral("Y"),    QStringLiteral("표고"), QStringLiteral("비고")};
  QStringList shown;
  for (int c = 0; c < model->columnCount(); ++c) {
    // Only the visible columns count, in model order.
    if (!view->isColumnHidden(c)) shown << model->headerData(c, Qt::Horizontal).toString();
  }
  EXPECT_EQ(shown, headings);
  // No row numbers are shown; the 순번 column carries them.
  EXPECT_FALSE(view->verticalHeader()->isVisible());
  // Each listed point under its number and name, as the result list holds them.
  const grid::StringGrid& g = w->Document().Grid3;
  ASSERT_GE(g.RowCount(), 3);
  // The model leaves out the header row, but its columns map to the grid's from 0, unlike Grid1's
  // view.
  ASSERT_EQ(model->rowCount(), g.RowCount() - 1);
  for (int r = 1; r < g.RowCount(); ++r) {
    for (int c = 0; c < data::kGrid3Columns; ++c) {
      EXPECT_EQ(model->index(r - 1, c).data().toString(), g.Cell(c, r)) << r << ',' << c;
    }
  }
  // The numbering starts at 1.
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, HelpButtonRunsTheAboutBox) {
  auto w = Make();
  // The box runs modally: it is looked at from inside its own event loop, then closed as the user would.
  struct Seen {
    bool shown = false;
    QString caption, version, help, close;
    bool modal = false;
  } seen;
  int polls = 0;
  // The click runs the box's own modal loop, so the box can only be inspected from inside that
  // loop, by a timer polling every 10 ms.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<app::TFAbout*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      // After 3000 polls, about 30 seconds, the timer gives up and the ASSERT on seen.shown fails.
      if (++polls > 3000) poll.stop();  // a box that never came: the click has long returned
      return;
    }
    poll.stop();
    // Everything is read while the box is still up, before it closes.
    seen = {true, box->AdvPanel1()->CaptionLabel()->text(), box->lblBuild()->text(), box->HelpButton()->text(),
            box->CloseButton()->text(), box->isModal()};
    // The close button ends the modal loop, so the Click that opened the box returns.
    box->CloseButton()->click();
  });
  poll.start();
  Click(*w, "AdvGlowButton14");
  // Stops the timer also when it never saw the box.
  poll.stop();
  ASSERT_TRUE(seen.shown);
  EXPECT_TRUE(seen.modal);
  EXPECT_EQ(seen.caption, QStringLiteral("정보"));
  // The build label shows the version string.
  EXPECT_EQ(seen.version, QStringLiteral("2.0.2.1"));
  EXPECT_EQ(seen.help, QStringLiteral("도움말"));
  EXPECT_EQ(seen.close, QStringLiteral("닫 기"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // closed by its button, nothing left up
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

namespace {

// The text of the first TEXT entity of a layer: the placeholder the cover fill writes.
QString PlaceholderText(const frame::TframePaintBox* view, const QString& layer) {
  // Only the first TEXT entity of the layer is returned; the fill must replace it, not add
  // another.
  for (const auto& e : view->GetCadImage()->Entities()) {
    if (e.layer != layer) continue;
    if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) return t->value;
  }
  // A text no layer holds, so a missing placeholder fails the comparison visibly.
  return QStringLiteral("<no text>");
}

TEST_F(MainWindowTest, ApplyingTheInputPageFillsTheCoverPlaceholders) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  data::InputPageValues v = w->Document().Inputs;
  v.rb1_01 = false;
  v.rb1_02 = true;
  v.rb1_11 = false;
  v.rb1_12 = true;
  v.e1_01 = QStringLiteral("서울특별시 종로구 세종로 1-68");
  v.e1_02 = QStringLiteral("세종");
  v.e1_03 = QStringLiteral("홍길동");
  v.e1_04 = QStringLiteral("김검사");
  v.adate1_1 = *text::EncodeDateTime({2024, 5, 14, 9, 0, 0});
  v.adate1_2 = *text::EncodeDateTime({2024, 5, 20, 15, 30, 0});
  w->Document().Inputs = v;
  // Pushes the document's values onto the page before apply reads the page.
  w->InputsToPage();
  w->AdvGlowButton15Click();

  struct Case { const char* layer; QString text; };
  // A001 and A002 take the captions of the checked survey kind and technique buttons, A004 the
  // district followed by " 지구", and A005 and A007 the dates written with fixed runs of blanks
  // around 월.
  const Case cases[] = {
      {"A001", QStringLiteral("세부측량")},
      {"A002", QStringLiteral("이동측량")},
      {"A003", QStringLiteral("서울특별시 종로구 세종로 1-68")},
      {"A004", QStringLiteral("세종 지구")},
      {"A005", QStringLiteral("2024년      05월     14일")},
      {"A006", QStringLiteral("홍길동")},
      {"A007", QStringLiteral("2024년      05월     20일")},
      {"A008", QStringLiteral("김검사")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceholderText(w->CoverView, QString::fromLatin1(c.layer)), c.text) << c.layer;
  }
  // A second fill replaces the same placeholders rather than adding texts.
  const auto count = w->CoverView->GetCadImage()->Entities().size();
  w->AdvGlowButton15Click();
  EXPECT_EQ(w->CoverView->GetCadImage()->Entities().size(), count);
}

}  // namespace

namespace {

// Head lines of a measurement file; the origin line gives e3_004, "서부원점", once a point presets the
// dates.
const QStringList kSurveyHead = {QStringLiteral(";타원체: GRS80"), QStringLiteral(";투영: TM"),
                                 QStringLiteral(";원점: 서부원점"), QStringLiteral(";접속ID:VRS01"),
                                 QStringLiteral(";TH 10")};

// One observation: name line, coordinates, positions and the quality line with its start.
QStringList Observation(const QString& name, const QString& start) {
  // One observation in four lines; the quality line carries the start time twice, both filled from
  // the same argument.
  return {name, QStringLiteral("452134.1234 198765.4321 45.6789"),
          QStringLiteral(";LLH 3730.5 12701.0 68.1204 0.0 0.003 0.004 0.0123 4 5"),
          QStringLiteral(";HDOP 0.8 1.1 1.45 12 %1 5 %1 1.8").arg(start)};
}

TEST_F(MainWindowTest, DatesArePresetFromTheFirstPointOfTheGrid) {
  QTemporaryDir dir;
  // The first point of the file has its second session only: it is not in the grid, and its empty
  // first session must not put 1899-12-30 into the books.
  const QString secondFirst = WriteSurvey(
      dir, QStringLiteral("second_first.ELT"),
      kSurveyHead + Observation(QStringLiteral("P0-2"), QStringLiteral("2023-01-02 08:00:00")) +
          Observation(QStringLiteral("P1-1"), QStringLiteral("2024-05-14 09:30:00")) +
          Observation(QStringLiteral("P1-2"), QStringLiteral("2024-05-14 10:30:00")));
  // No observation of either session: the file opens, with nothing preset.
  const QString noSessions = WriteSurvey(dir, QStringLiteral("no_sessions.ELT"),
                                         kSurveyHead + Observation(QStringLiteral("P5-3"), QStringLiteral("2023-01-02 08:00:00")));
  struct Case {
    QString file;
    std::optional<double> preset;  // nothing: the pickers keep the start-up date
    int gridRows;
  };
  // secondFirst yields four grid rows, the header, the pair P1-1/P1-2 and the empty last row, and
  // presets the dates from P1-1's start. noSessions yields only the header and the empty row and
  // presets nothing.
  const Case cases[] = {
      {secondFirst, text::EncodeDateTime({2024, 5, 14, 9, 30, 0}), 4},
      {noSessions, std::nullopt, 2},
  };
  for (const auto& c : cases) {
    auto w = Make();
    ASSERT_EQ(w->OpenMeasurementFile(c.file), 1) << c.file.toStdString();
    const data::SurveyDocument& doc = w->Document();
    EXPECT_EQ(w->aPager1()->Tag, 1);
    EXPECT_EQ(doc.Grid1.RowCount(), c.gridRows);
    // Without a preset the dates keep the clock's value.
    const double survey = c.preset.value_or(45500.25);
    EXPECT_NEAR(doc.Inputs.adate1_1, survey, 1e-9);
    EXPECT_NEAR(doc.Inputs.adate2_1, survey, 1e-9);
    EXPECT_NEAR(doc.Inputs.adate3_1, survey, 1e-9);
    EXPECT_NEAR(doc.CoverHeader.SurveyDate, survey, 1e-9);
    // The origin is filled only together with the dates.
    EXPECT_EQ(doc.Inputs.e3_004, c.preset ? QStringLiteral("서부원점") : QString());
  }
}

TEST_F(MainWindowTest, AProjectFileOpensWithTheSharedFieldsTakenFromTheirSources) {
  QTemporaryDir dir;
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  data::InputPageValues v = w->Document().Inputs;
  v.e1_01 = QStringLiteral("수원시 팔달구 인계동");
  v.e1_02 = QStringLiteral("인계");
  v.e1_03 = QStringLiteral("홍길동");
  v.e2_05 = QStringLiteral("세트A");
  v.adate1_1 = *text::EncodeDateTime({2024, 5, 14, 9, 0, 0});
  w->Document().Inputs = v;
  w->InputsToPage();
  w->AdvGlowButton15Click();
  // The records as a file could hold them: the shared fields differ from their sources.
  data::SurveyDocument& doc = w->Document();
  // The records are changed after apply, so the shared fields in the saved file differ from their
  // sources on the page.
  doc.ObservationHeader.Text[1] = QStringLiteral("다른 지구");
  doc.ObservationHeader.ObservationDate = *text::EncodeDateTime({2020, 1, 1, 0, 0, 0});
  doc.ResultHeader.Text[2] = QStringLiteral("다른 지구");
  doc.ResultHeader.ObservationDate = *text::EncodeDateTime({2020, 1, 1, 0, 0, 0});
  const QString saved = dir.filePath(QStringLiteral("shared.ZR2"));
  dialogs.answers = {saved};
  w->AdvGlowButton5Click();

  auto opened = Make();
  ASSERT_EQ(opened->OpenProjectFile(saved), 1);
  const data::SurveyDocument& back = opened->Document();
  // Composed as e1_01, a blank, e1_02 and " 지구".
  const QString district = QStringLiteral("수원시 팔달구 인계동 인계 지구");
  EXPECT_EQ(back.Inputs.e2_01, district);
  EXPECT_EQ(back.Inputs.e3_002, district);
  EXPECT_EQ(back.ObservationHeader.Text[1], district);
  EXPECT_EQ(back.ResultHeader.Text[2], district);
  EXPECT_EQ(back.Inputs.e2_04, QStringLiteral("홍길동"));
  EXPECT_EQ(back.Inputs.e3_005, QStringLiteral("홍길동"));
  EXPECT_EQ(back.Inputs.e3_006, QStringLiteral("세트A"));
  // All three record dates follow adate1_1, not the dates stored in the records.
  EXPECT_NEAR(back.ObservationHeader.ObservationDate, v.adate1_1, 1e-9);
  EXPECT_NEAR(back.ResultHeader.ObservationDate, v.adate1_1, 1e-9);
  EXPECT_NEAR(back.CoverHeader.SurveyDate, v.adate1_1, 1e-9);
  EXPECT_TRUE(Boxes().empty() || Boxes().back().kind == Kind::Confirmation);  // only the save's box
}

TEST_F(MainWindowTest, AnOpenFromABookPageEndsOnTheSurveyPage) {
  struct Case {
    QString file;
    bool measurement;
    int result;
  };
  // Each kind of open, once succeeding and once failing, from the third page.
  const Case cases[] = {
      {kSmallSurvey, true, 1},
      {QStringLiteral(FIXTURES_DIR "/missing.ELT"), true, -1},
      {kProject, false, 1},
      {kNotProject, false, -1},
  };
  for (const auto& c : cases) {
    auto w = Make();
    ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
    w->aPager1()->RequestPage(3);
    ASSERT_EQ(w->aPager1()->ActivePageIndex(), 3);
    const int r = c.measurement ? w->OpenMeasurementFile(c.file) : w->OpenProjectFile(c.file);
    EXPECT_EQ(r, c.result) << c.file.toStdString();
    // Success or failure, the open ends on the first page with only its panel shown.
    EXPECT_EQ(w->aPager1()->ActivePageIndex(), 0) << c.file.toStdString();
    for (int p = 0; p < 5; ++p) EXPECT_EQ(w->Panel(p)->isVisible(), p == 0) << c.file.toStdString() << " " << p;
    EXPECT_FALSE(w->PnlMsg()->isVisible());
    // The wait panel and the busy cursor are both removed again after a failed open.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A failed open leaves the data state of the open before it.
    EXPECT_EQ(w->aPager1()->Hint, c.result == 1 ? c.file : kSmallSurvey);
    // Tag stays 1, since the earlier data is still loaded.
    EXPECT_EQ(w->aPager1()->Tag, 1);
  }
}

TEST_F(MainWindowTest, ADoubleClickFitsTheFrameThatSentIt) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);  // the point plot then has extents of its own
  frame::TframePaintBox* frames[] = {w->PointView, w->CoverView, w->ObservationView, w->ResultView};
  struct Case {
    QString text;
    int fitted;  // the tag of the frame fitted, -1 for none
    bool error;
  };
  // The last number names the frame to fit, 0 to 3. Tags 4 and −1 fit none and show no box; a text
  // of two fields or a non-numeric x gives "Error - 0003". "1.0,,2.0,2" skips its empty field.
  const Case cases[] = {
      {QStringLiteral("1.0,2.0,0"), 0, false}, {QStringLiteral("1.0,2.0,1"), 1, false},
      {QStringLiteral("1.0,,2.0,2"), 2, false}, {QStringLiteral("1.0,2.0,3"), 3, false},
      {QStringLiteral("1.0,2.0,4"), -1, false}, {QStringLiteral("1.0,2.0,-1"), -1, false},
      {QStringLiteral("1.0,2.0"), -1, true},     {QStringLiteral("x,2.0,0"), -1, true},
  };
  for (const auto& c : cases) {
    // Every frame at its plain fit, which is smaller than the fit of a double click by its zoom.
    double plain[4];
    for (int t = 0; t < 4; ++t) {
      ASSERT_NE(frames[t]->GetCadImage(), nullptr) << t;
      // The plain fit; PixelsToDrawingLength(1000) is the drawing length that 1000 pixels span at
      // the current zoom.
      frames[t]->FitToSize();
      plain[t] = frames[t]->PixelsToDrawingLength(1000.0);
      ASSERT_GT(plain[t], 0.0) << t;
    }
    messages.messages.clear();
    w->FrameMessage(frame::VIEW_DBLCLICK, c.text);
    for (int t = 0; t < 4; ++t) {
      // A double-click fit zooms in by kZoomExtentsFactor, so 1000 pixels then span the plain
      // length divided by it; other frames keep their plain fit.
      const double expected = plain[t] / (t == c.fitted ? frame::TframePaintBox::kZoomExtentsFactor : 1.0);
      const double got = frames[t]->PixelsToDrawingLength(1000.0);
      if (t == 0 && c.fitted == 0) {
        // The plot is fitted too, but keeps a margin for its crosses and names: never closer than the
        // frame's own zoom to the extents.
        EXPECT_NE(got, plain[0]) << c.text.toStdString();
        // The tolerance of one part in 10⁹ allows for rounding in the comparison.
        EXPECT_GE(got, expected * (1 - 1e-9)) << c.text.toStdString();
      } else {
        EXPECT_NEAR(got, expected, expected * 1e-9) << c.text.toStdString() << " " << t;
      }
    }
    if (c.error) {
      ASSERT_EQ(Boxes().size(), 1u) << c.text.toStdString();
      // A plain box without a caption.
      EXPECT_EQ(Boxes()[0], (ui::RecordedMessage{Kind::Plain, QString(), QStringLiteral("Error - 0003")}));
    } else {
      EXPECT_TRUE(Boxes().empty()) << c.text.toStdString();
    }
  }
}

TEST_F(MainWindowTest, DroppingOneRawFileOrClosingWithDataAsksNothing) {
  QTemporaryDir dir;
  const QString raw = dir.filePath(QStringLiteral("field.raw"));
  ASSERT_TRUE(QFile::copy(kSmallSurvey, raw));
  auto w = Make();
  // A single .raw file dropped opens nothing.
  w->DropFiles({raw});
  EXPECT_EQ(w->aPager1()->Tag, 0);
  w->DropFiles({dir.filePath(QStringLiteral("Field.Elt"))});  // a drop is not tested for existence
  EXPECT_EQ(w->aPager1()->Tag, 0);
  ASSERT_FALSE(Boxes().empty());  // the reader says it could not open the file
  messages.messages.clear();

  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  messages.messages.clear();
  // Closing with data asks nothing and returns true.
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(Boxes().empty());
  // After close the window's frame pointers are null.
  EXPECT_EQ(w->PointView, nullptr);
  EXPECT_EQ(w->ResultView, nullptr);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheCornerCellIsACellOfTheHeaderRow) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  // The first button found below the table view is taken as its corner button.
  auto* corner = w->Grid1View()->findChild<QAbstractButton*>();
  ASSERT_NE(corner, nullptr);
  ASSERT_TRUE(corner->isVisible());

  // A click there empties the remark panel, like any click on the header row.
  w->StatusPanel(1)->setText(QStringLiteral("ERROR : 수평정밀도 초과"));
  // A real mouse click on the corner, not a call into the handler.
  QTest::mouseClick(corner, Qt::LeftButton);
  EXPECT_TRUE(w->StatusPanel(1)->text().isEmpty());

  // A double click there shows the hidden columns, and the next one hides them again.
  QTest::mouseDClick(corner, Qt::LeftButton);
  EXPECT_FALSE(w->Grid1View()->isColumnHidden(13));
  QTest::mouseDClick(corner, Qt::LeftButton);
  EXPECT_TRUE(w->Grid1View()->isColumnHidden(13));
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

namespace {

// The plot sets the name height so it is nine pixels at the plain fit; 적용 then uses the four
// decimals shown in the field.
TEST_F(MainWindowTest, NameHeightIsNinePixelsAtThePlainFitAndApplyUsesItsFourDecimals) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  data::SurveyDocument& doc = w->Document();
  // A selected point, so the test can check that replots and apply keep its disc.
  w->Grid1SelectCell(3, 1);
  ASSERT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1);

  struct Case {
    const char* what;
    bool spoilEveryPair;  // a remark in every pair: nothing is printable
  };
  // The second pass writes a remark into every pair, which IsPrintablePair rejects, so nothing is
  // printable.
  for (const Case c : {Case{"printable pairs", false}, Case{"no printable pair", true}}) {
    if (c.spoilEveryPair) {
      // r + 1 < RowCount skips the empty last row.
      for (int r = 1; r + 1 < doc.Grid1.RowCount(); r += 2) doc.Grid1.SetCell(18, r, QStringLiteral("faulty"));
    }
    messages.messages.clear();
    // A value the plot must replace, so a plot that did not write its height is caught.
    w->edTextHt()->setText(QStringLiteral("123.0000"));
    w->DrawMeasuredPoints();
    const int pairs = PrintablePairs(doc.Grid1);
    EXPECT_EQ(pairs == 0, c.spoilEveryPair) << c.what;
    EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), pairs) << c.what;
    EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_MeasPts")), pairs) << c.what;
    const std::vector<double> plotted = TextHeights(w->PointView, QStringLiteral("_PtNo"));
    EXPECT_EQ(static_cast<int>(plotted.size()), pairs) << c.what;
    EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1) << c.what;
    // Every plot writes its height, also when it has nothing to name.
    EXPECT_NE(w->edTextHt()->text(), QStringLiteral("123.0000")) << c.what;
    const double shown = text::StrToFloat(w->edTextHt()->text());
    EXPECT_GT(shown, 0.0) << c.what;

    if (!c.spoilEveryPair) {
      // The height was taken at the plain fit of the drawing before the names were added, not at the
      // zoom the view ends with.
      const double zoomed = w->PointView->PixelsToDrawingLength(9);
      w->PointView->DeleteLayerEntities(QStringLiteral("_PtNo"));
      w->PointView->FitToSize();
      const double h = w->PointView->PixelsToDrawingLength(9);
      ASSERT_GT(h, 0.0);
      EXPECT_GT(std::abs(zoomed - h), h * 1e-6);
      // The field shows the height rounded to four decimals, while the names carry it unrounded.
      EXPECT_EQ(w->edTextHt()->text(), text::FormatFixed(h, 4));
      for (double t : plotted) EXPECT_DOUBLE_EQ(t, h);
    }

    // "적용" without a change: every named row, at the height the edit shows.
    w->AdvGlowButton26Click();
    EXPECT_TRUE(Boxes().empty()) << c.what;
    int named = 0;
    for (int r = 1; r < doc.Grid1.RowCount(); ++r) named += !doc.Grid1.Cell(1, r).isEmpty();
    const std::vector<double> applied = TextHeights(w->PointView, QStringLiteral("_PtNo"));
    EXPECT_EQ(static_cast<int>(applied.size()), named) << c.what;
    // After 적용 every name carries the rounded value the field shows.
    for (double t : applied) EXPECT_DOUBLE_EQ(t, shown) << c.what;
    EXPECT_EQ(CountEntities(w->PointView, QStringLiteral("_MeasPts"), false), pairs) << c.what;
    EXPECT_EQ(CountOverlays(w->PointView, QStringLiteral("_SelPtNo")), 1) << c.what;
  }
}

}  // namespace

namespace {

TEST_F(MainWindowTest, StartsOnTheSurveyPageWithoutDataAndDocksTheFramesAtTheFirstShow) {
  auto hidden = Make({}, false);
  // Before the first show FirstShow is 1 and the frames report to no window.
  EXPECT_EQ(hidden->FirstShow, 1);
  EXPECT_EQ(hidden->PointView->NotifyWindow, nullptr);

  auto w = Make();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("GNSS 지적측량 성과작성"));
  EXPECT_EQ(w->FirstShow, 0);
  EXPECT_EQ(w->aPager1()->ActivePageIndex(), 0);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(w->Panel(p)->isVisible(), p == 0) << p;
  EXPECT_EQ(w->aPager1()->Tag, 0);
  EXPECT_TRUE(w->aPager1()->Hint.isEmpty());
  EXPECT_EQ(w->aPager1()->Caption(), QStringLiteral("-"));
  // The field starts at "0.0000" until a plot writes a height.
  EXPECT_EQ(w->edTextHt()->text(), QStringLiteral("0.0000"));
  EXPECT_FALSE(w->PnlMsg()->isVisible());
  EXPECT_EQ(w->PnlMsg()->text(), QStringLiteral("잠시 기다려 주세요!"));

  // The survey date and the three dates copied from it are the clock's date and time.
  const data::InputPageValues inputs = w->InputPageWidget()->Values();
  for (double date : {inputs.adate1_1, inputs.adate1_2, inputs.adate2_1, inputs.adate3_1}) {
    // All four dates take the fixed clock's value at start-up.
    EXPECT_DOUBLE_EQ(date, 45500.25);
  }
  // Columns 14 to 18 of the grid are hidden, the others shown.
  for (int c = 1; c < data::kGrid1Columns; ++c) {
    // Grid column c is view column c − 1; columns 14 and above start hidden.
    EXPECT_EQ(w->Grid1View()->isColumnHidden(c - 1), c >= 14) << c;
  }
  // The frames are tagged 0 to 3 in their panels and report to the window; the books' templates are in.
  frame::TframePaintBox* frames[] = {w->PointView, w->CoverView, w->ObservationView, w->ResultView};
  for (int tag = 0; tag < 4; ++tag) {
    // Frames are tagged 0 to 3 in the order point plot, cover, observation record, result book.
    EXPECT_EQ(frames[tag]->Tag, tag);
    EXPECT_EQ(frames[tag]->NotifyWindow, w.get()) << tag;
    ASSERT_NE(frames[tag]->GetCadImage(), nullptr) << tag;
  }
  EXPECT_TRUE(w->PointView->isVisible());
  for (frame::TframePaintBox* book : {w->CoverView, w->ObservationView, w->ResultView}) {
    // Each book frame starts with its template drawing loaded.
    EXPECT_FALSE(book->GetCadImage()->Entities().empty());
  }
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, AMissingTemplateIsNamedAndTheOtherTemplatesAndTheCommandLineFileStillLoad) {
  // The templates in the order of the book frames, so index b names the file of books[b].
  const QString templates[] = {QStringLiteral("f001.dll"), QStringLiteral("f0021.dll"), QStringLiteral("f0031.dll")};
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(templates[missing].toStdString());
    // The program's folder without one of the three templates.
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    // Every .dll of the program folder except the left-out one is copied into a temporary program
    // folder.
    for (const QString& name : QDir(QStringLiteral(APP_DIR)).entryList({QStringLiteral("*.dll")}, QDir::Files)) {
      if (name == templates[missing]) continue;
      ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(APP_DIR)).filePath(name), QDir(exeDir.path()).filePath(name)));
    }
    messages.messages.clear();
    auto w = MakeWindow({kSmallSurvey}, true, exeDir.path());

    // One warning, naming the file.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, Kind::Warning);
    EXPECT_TRUE(messages.messages[0].text.contains(templates[missing])) << messages.messages[0].text.toStdString();
    // The other two templates are in their frames; the frame without one keeps its empty start drawing.
    const frame::TframePaintBox* books[] = {w->CoverView, w->ObservationView, w->ResultView};
    for (int b = 0; b < 3; ++b) {
      ASSERT_NE(books[b]->GetCadImage(), nullptr) << b;
      // Only the frame whose template was left out keeps an empty drawing.
      EXPECT_EQ(books[b]->GetCadImage()->Entities().empty(), b == missing) << b;
    }
    // The first show is over, so the frames' messages count, and the file named on the command line is open.
    EXPECT_EQ(w->FirstShow, 0);
    // The command-line file still opens after the warning.
    EXPECT_EQ(w->aPager1()->Tag, 1);
    EXPECT_EQ(w->aPager1()->Hint, kSmallSurvey);
    EXPECT_GT(w->Document().Grid1.RowCount(), 2);
  }
}

TEST_F(MainWindowTest, TheReplaceQuestionFollowsTheFileOpenedLast) {
  enum class Before { Nothing, Opened, OpenedThenDeleted, OpenedThenFailed };
  struct Case {
    Before before;
    bool projectButton;
    bool asks;
  };
  // The question depends on the data path of the last successful open: it is asked while that file
  // exists, also after a later failed open, and not once it is deleted.
  const Case cases[] = {
      {Before::Nothing, false, false},          {Before::Nothing, true, false},
      {Before::Opened, false, true},            {Before::Opened, true, true},
      {Before::OpenedThenDeleted, false, false}, {Before::OpenedThenDeleted, true, false},
      {Before::OpenedThenFailed, false, true},  {Before::OpenedThenFailed, true, true},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.ELT"));
    ASSERT_TRUE(QFile::copy(kSmallSurvey, copy));
    auto w = Make();
    if (c.before != Before::Nothing) {
      ASSERT_EQ(w->OpenMeasurementFile(copy), 1);
    }
    if (c.before == Before::OpenedThenDeleted) {
      ASSERT_TRUE(QFile::remove(copy));
    }
    if (c.before == Before::OpenedThenFailed) {
      ASSERT_EQ(w->OpenMeasurementFile(dir.filePath(QStringLiteral("missing.ELT"))), -1);
    }
    messages.messages.clear();
    dialogs.requests.clear();
    messages.answers = {false};  // "No", when asked
    if (c.projectButton) {
      w->AdvGlowButton20Click();
    } else {
      w->AdvGlowButton1Click();
    }
    const auto boxes = Boxes();
    const int questions = static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(), [](const auto& m) { return m.kind == Kind::Question; }));
    EXPECT_EQ(questions, c.asks ? 1 : 0) << static_cast<int>(c.before) << " " << c.projectButton;
    // No ends the command before its dialog; without a question the dialog comes up.
    ASSERT_EQ(dialogs.requests.size(), c.asks ? 0u : 1u);
    if (!c.asks) {
      const ui::FileDialogRequest& r = dialogs.requests[0];
      EXPECT_EQ(r.filter, c.projectButton ? QStringLiteral("데이터 파일(*.ZR2)|*.ZR2")
                                          : QStringLiteral("측정 파일(*.ELT)|*.ELT|RAW 파일(*.RAW)|*.RAW"));
      // Both open dialogs start on the first filter and name their default extension.
      EXPECT_EQ(r.filterIndex, 1);
      EXPECT_EQ(r.defaultExtension, c.projectButton ? QStringLiteral("ZR2") : QStringLiteral("ELT"));
    }
    // Cleared so an unused answer does not carry into the next case.
    messages.answers.clear();
  }
}

// A second save to the same path replaces the file without a question.
TEST_F(MainWindowTest, SavingReplacesAnExistingFileWithoutAQuestionAndKeepsTheCaption) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("twice.ZR2"));
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  for (int round = 0; round < 2; ++round) {
    messages.messages.clear();
    dialogs.requests.clear();
    dialogs.answers = {target};
    w->AdvGlowButton5Click();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("데이터 파일(*.ZR2)|*.ZR2"));
    EXPECT_EQ(dialogs.requests[0].defaultExtension, QStringLiteral("ZR2"));
    // The dialog is asked not to confirm overwriting, so no question appears either way.
    EXPECT_FALSE(dialogs.requests[0].confirmOverwrite);
    ASSERT_EQ(Boxes().size(), 1u) << round;
    EXPECT_EQ(Boxes()[0].text, QStringLiteral("데이터파일 저장 완료")) << round;
    // The caption keeps the measurement file's name after each save.
    EXPECT_EQ(w->aPager1()->Caption(), QStringLiteral("small_survey.ELT"));
    EXPECT_EQ(w->aPager1()->Hint, kSmallSurvey);
  }
}

}  // namespace

namespace {

TEST_F(MainWindowTest, PointsMarkersAndNamesSitWhereTheirSessionOneRowPutsThem) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kExample), 1);
  const grid::StringGrid& g = w->Document().Grid1;
  // Reads a grid cell as a number with the program's own parser.
  auto number = [&](int col, int row) { return text::StrToFloat(g.Cell(col, row)); };
  // The session-1 row of every named pair, by name.
  std::map<QString, int> rowOf;
  // Only the first row of each named pair, the session-1 row.
  for (int r = 1; r < g.RowCount(); r += 2) {
    if (!g.Cell(1, r).isEmpty()) rowOf[g.Cell(1, r)] = r;
  }
  ASSERT_FALSE(rowOf.empty());
  // Pairs that are named but not printable, which the plot must leave unnamed and 적용 must still
  // name.
  const int unprintable = static_cast<int>(rowOf.size()) - PrintablePairs(g);
  ASSERT_GT(unprintable, 0);  // the example holds pairs with remarks

  struct Pass {
    const char* what;
    bool apply;  // "적용" after the plot
  };
  for (const Pass pass : {Pass{"plot", false}, Pass{"적용", true}}) {
    // The second pass runs 적용 on top of the plot.
    if (pass.apply) w->AdvGlowButton26Click();
    const double h = text::StrToFloat(w->edTextHt()->text());
    const cad::Drawing& d = *w->PointView->GetCadImage();
    std::set<int> pointRows, nameRows;
    for (const auto& e : d.Entities()) {
      if (e.layer == QLatin1String("_MeasPts")) {
        const auto& p = std::get<cad::PointShape>(e.shape);
        int found = -1;
        for (const auto& [name, r] : rowOf) {
          // A point sits at x from column 7, y from column 6 and z from column 8 of its session-1
          // row.
          if (p.at.x == number(7, r) && p.at.y == number(6, r) && p.at.z == number(8, r)) found = r;
        }
        ASSERT_GT(found, 0) << pass.what;
        EXPECT_TRUE(data::IsPrintablePair(g, found)) << pass.what << " " << found;
        pointRows.insert(found);
      } else if (e.layer == QLatin1String("_PtNo")) {
        const auto& t = std::get<cad::TextShape>(e.shape);
        ASSERT_TRUE(rowOf.count(t.value)) << t.value.toStdString();
        const int r = rowOf.at(t.value);
        nameRows.insert(r);
        EXPECT_EQ(t.hAlign, cad::kAlignCenter);
        EXPECT_EQ(t.vAlign, cad::kAlignBaseline);
        EXPECT_EQ(t.rotation, 0.0f);
        ASSERT_GE(t.style, 0);
        EXPECT_EQ(d.Styles()[t.style].fontName, QStringLiteral("굴림"));
        EXPECT_DOUBLE_EQ(t.alignment.x, number(7, r)) << t.value.toStdString();
        // The name is centred on the point's x, with its baseline one text height above the
        // point's y.
        EXPECT_DOUBLE_EQ(t.alignment.y, number(6, r) + t.height) << t.value.toStdString();
        EXPECT_EQ(t.alignment.z, 0.0);
        if (pass.apply) {
          EXPECT_DOUBLE_EQ(t.height, h);
        } else {
          EXPECT_NEAR(t.height, h, 0.00005);  // the edit shows the plot's height to four decimals
        }
      }
    }
    // The plot names what it marks; "적용" names every point of the grid.
    EXPECT_EQ(static_cast<int>(pointRows.size()), PrintablePairs(g)) << pass.what;
    // The plot names only the points it marks; 적용 names every named pair.
    EXPECT_EQ(static_cast<int>(nameRows.size()),
              pass.apply ? static_cast<int>(rowOf.size()) : PrintablePairs(g))
        << pass.what;
    if (!pass.apply) {
      EXPECT_EQ(nameRows, pointRows);
    }

    std::set<int> markerRows;
    for (const auto& m : w->PointView->Overlays()) {
      if (m.Name != QLatin1String("_MeasPts")) continue;
      EXPECT_EQ(m.Kind, QStringLiteral("PT"));
      EXPECT_EQ(m.Param, QStringLiteral("18"));
      // Each marker is a PT overlay of size 18 with one coordinate.
      EXPECT_EQ(m.Size, 18);
      EXPECT_EQ(m.Label, QStringLiteral("_MeasPts"));
      ASSERT_EQ(m.Count, 1);
      for (const auto& [name, r] : rowOf) {
        if (m.X[0] == number(7, r) && m.Y[0] == number(6, r)) markerRows.insert(r);
      }
    }
    EXPECT_EQ(markerRows, pointRows) << pass.what;
  }

  // The selected row is marked at its own coordinates, a session-2 row included.
  const int second = rowOf.begin()->second + 1;
  w->Grid1SelectCell(5, second);
  int selected = 0;
  for (const auto& m : w->PointView->Overlays()) {
    if (m.Name != QLatin1String("_SelPtNo")) continue;
    ++selected;
    EXPECT_EQ(m.Param, QStringLiteral("14"));
    // The selection disc is smaller than the point markers and drawn in red.
    EXPECT_EQ(m.Size, 12);
    EXPECT_EQ(m.Color, QColor(Qt::red));
    EXPECT_EQ(m.Label, QStringLiteral("_SelPtNo"));
    EXPECT_EQ(m.X[0], number(7, second));
    EXPECT_EQ(m.Y[0], number(6, second));
  }
  EXPECT_EQ(selected, 1);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, EnteringTheCoverPageRefitsItEveryTime) {
  auto w = Make();
  ASSERT_EQ(w->OpenMeasurementFile(kSmallSurvey), 1);
  // Once shown the frame keeps its size while its page is hidden, so its fits compare.
  w->aPager1()->RequestPage(2);
  // From each of the other pages the cover page is entered again, and each entry must refit it.
  for (int from : {0, 1, 3, 4}) {
    w->aPager1()->RequestPage(from);
    ASSERT_EQ(w->aPager1()->ActivePageIndex(), from);
    w->CoverView->FitToSize();  // the plain fit, short of the zoom of a refit
    const double plain = w->CoverView->PixelsToDrawingLength(1000.0);
    ASSERT_GT(plain, 0.0);
    w->aPager1()->RequestPage(2);
    ASSERT_EQ(w->aPager1()->ActivePageIndex(), 2);
    // The refit zooms in by kZoomExtentsFactor from the plain fit.
    const double expected = plain / frame::TframePaintBox::kZoomExtentsFactor;
    EXPECT_NEAR(w->CoverView->PixelsToDrawingLength(1000.0), expected, expected * 1e-9) << from;
    // The paint box is shown on every entry to the cover page.
    EXPECT_FALSE(w->CoverView->sgPaintBox()->isHidden()) << from;
  }
}

}  // namespace
