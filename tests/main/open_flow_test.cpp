// Opening one survey after another in one window: dates, origin, plot and book pages belong to the
// survey opened last.
#include "main/main_window.h"
#include "main_window_fixture.h"

#include "data/observation_grid.h"
#include "data/project_file_reader.h"
#include "data/survey_document.h"
#include "frame/frame_paint_box.h"
#include "main/input_page.h"
#include "main/tool_bar_pager.h"
#include "platform/cad/drawing.h"
#include "platform/cad/drawing_view.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

namespace {

using main_window_test::MainWindowFixture;
using main_window_test::WriteSurvey;
using Kind = ui::RecordedMessage::Kind;

QStringList Head(const QString& origin) {
  return {QStringLiteral(";타원체: GRS80"), QStringLiteral(";투영: TM"), QStringLiteral(";원점: ") + origin,
          QStringLiteral(";접속ID:VRS01"), QStringLiteral(";TH 10")};
}

// One observation; without a start it has no quality line, as a receiver writes it when that is lost.
QStringList Observation(const QString& name, const QString& start = {}) {
  QStringList lines{name, QStringLiteral("452134.1234 198765.4321 45.6789"),
                    QStringLiteral(";LLH 3730.5 12701.0 68.1204 0.0 0.003 0.004 0.0123 4 5")};
  if (!start.isEmpty()) lines << QStringLiteral(";HDOP 0.8 1.1 1.45 12 %1 5 %1 1.8").arg(start);
  return lines;
}

double Date(int y, int m, int d, int hh, int mm) { return text::EncodeDateTime({y, m, d, hh, mm, 0}).value(); }

// The five values an open presets, as the input page shows them or as a project file holds them.
struct Preset {
  double adate1_1, adate1_2, adate2_1, adate3_1;
  QString e3_004;
};

Preset OnPage(const app::TF1& w) {
  const data::InputPageValues v = w.InputPageWidget()->Values();
  return {v.adate1_1, v.adate1_2, v.adate2_1, v.adate3_1, v.e3_004};
}

Preset InFile(const data::SurveyDocument& d) {
  return {d.CoverHeader.SurveyDate, d.CoverHeader.InspectionDate, d.ObservationHeader.ObservationDate,
          d.ResultHeader.ObservationDate, d.ResultHeader.Text[4]};
}

void ExpectPreset(const Preset& actual, const Preset& expected, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.adate1_1, expected.adate1_1, 1e-9);
  EXPECT_NEAR(actual.adate1_2, expected.adate1_2, 1e-9);
  EXPECT_NEAR(actual.adate2_1, expected.adate2_1, 1e-9);
  EXPECT_NEAR(actual.adate3_1, expected.adate3_1, 1e-9);
  EXPECT_EQ(actual.e3_004, expected.e3_004);
}

// The texts of a view's drawing on one layer.
QStringList TextsOn(const frame::TframePaintBox* view, const QString& layer) {
  QStringList out;
  for (const cad::Entity& e : view->GetCadImage()->Entities()) {
    if (const auto* t = std::get_if<cad::TextShape>(&e.shape); t && e.layer == layer) out << t->value;
  }
  return out;
}

class OpenFlowTest : public MainWindowFixture {
 protected:
  // Saves the project file and reads it back into a document of its own.
  Preset Saved(app::TF1& w, const QString& path) {
    dialogs.answers = {path};
    w.AdvGlowButton5Click();
    data::SurveyDocument back;
    EXPECT_EQ(data::ReadProjectFile(back, path, messages), 1);
    return InFile(back);
  }

  QTemporaryDir dir;
};

TEST_F(OpenFlowTest, SurveyDatesAndOriginComeFromTheSurveyJustOpened) {
  const QString normal = WriteSurvey(
      dir, QStringLiteral("normal.ELT"),
      Head(QStringLiteral("서부원점")) + Observation(QStringLiteral("P1-1"), QStringLiteral("2024-05-14 09:30:00")) +
          Observation(QStringLiteral("P2-1"), QStringLiteral("2024-05-14 09:40:00")) +
          Observation(QStringLiteral("P1-2"), QStringLiteral("2024-05-14 10:30:00")) +
          Observation(QStringLiteral("P2-2"), QStringLiteral("2024-05-14 10:40:00")));
  const double normalStart = Date(2024, 5, 14, 9, 30);

  struct Case {
    const char* name;
    QString origin;
    QStringList observations;
    std::optional<double> start;  // none: the three dates keep what the window held
  };
  const Case cases[] = {
      {"normal", QStringLiteral("중부원점"),
       Observation(QStringLiteral("A1-1"), QStringLiteral("2025-03-02 08:00:00")) +
           Observation(QStringLiteral("A1-2"), QStringLiteral("2025-03-02 09:00:00")),
       Date(2025, 3, 2, 8, 0)},
      // The first point with both sessions lost its quality line in session 1: the next one dates the survey.
      {"no quality line", QStringLiteral("동부원점"),
       Observation(QStringLiteral("A1-1")) + Observation(QStringLiteral("A2-1"), QStringLiteral("2025-03-02 08:10:00")) +
           Observation(QStringLiteral("A1-2"), QStringLiteral("2025-03-02 09:00:00")) +
           Observation(QStringLiteral("A2-2"), QStringLiteral("2025-03-02 09:10:00")),
       Date(2025, 3, 2, 8, 10)},
      {"one session", QStringLiteral("동부원점"),
       Observation(QStringLiteral("B1-1"), QStringLiteral("2025-04-07 13:20:00")) +
           Observation(QStringLiteral("B2-1"), QStringLiteral("2025-04-07 13:30:00")),
       Date(2025, 4, 7, 13, 20)},
      // No point with both sessions has a start (B1 has no session 1, B2 no quality line): the first
      // one-session point with a start dates the survey.
      {"one session dated", QStringLiteral("동부원점"),
       Observation(QStringLiteral("B1-2"), QStringLiteral("2025-04-07 12:00:00")) + Observation(QStringLiteral("B2-1")) +
           Observation(QStringLiteral("B2-2"), QStringLiteral("2025-04-07 12:40:00")) +
           Observation(QStringLiteral("B3-1"), QStringLiteral("2025-04-07 13:30:00")),
       Date(2025, 4, 7, 13, 30)},
      {"no start at all", QStringLiteral("동부원점"),
       Observation(QStringLiteral("C1-1")) + Observation(QStringLiteral("C1-2"), QStringLiteral("2025-04-07 12:00:00")),
       std::nullopt},
  };
  constexpr double kStartUp = 45500.25;  // the fixture's clock when the window is made
  constexpr double kFirstOpen = 45600.5;
  constexpr double kSecondOpen = 45700.75;
  for (const bool afterNormal : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (afterNormal ? " after a normal file" : " in a fresh window"));
      clock.Set(kStartUp);
      auto w = MakeWindow({}, true);
      Preset before{kStartUp, kStartUp, kStartUp, kStartUp, QString()};
      if (afterNormal) {
        clock.Set(kFirstOpen);
        ASSERT_EQ(w->OpenMeasurementFile(normal), 1);
        before = {normalStart, kFirstOpen, normalStart, normalStart, QStringLiteral("서부원점")};
        ExpectPreset(OnPage(*w), before, "the normal file");
      }
      const QString path = WriteSurvey(dir, QStringLiteral("case.ELT"), Head(c.origin) + c.observations);
      clock.Set(kSecondOpen);
      ASSERT_EQ(w->OpenMeasurementFile(path), 1);
      const Preset expected{c.start.value_or(before.adate1_1), kSecondOpen, c.start.value_or(before.adate2_1),
                            c.start.value_or(before.adate3_1), c.origin};
      ExpectPreset(OnPage(*w), expected, "input page");
      ExpectPreset(Saved(*w, dir.filePath(QStringLiteral("case.ZR2"))), expected, "project file");
    }
  }
}

TEST_F(OpenFlowTest, NoBookViewKeepsAPageOfTheSurveyOpenedBefore) {
  // A project file whose checks fail: a horizontal precision without its vertical one.
  const QString failing = dir.filePath(QStringLiteral("checks_fail.ZR2"));
  {
    auto source = MakeWithSurvey(main_window_test::kSmallSurvey);
    source->Document().Grid1.SetCell(data::kColVertPrecision, 1, QString());
    dialogs.answers = {failing};
    source->AdvGlowButton5Click();
    ASSERT_TRUE(QFile::exists(failing));
  }
  struct Case {
    const char* name;
    QString file;
    bool project;
    bool pages;  // the new survey's books have pages
  };
  const Case cases[] = {
      {"project file whose checks fail", failing, true, false},
      {"another measurement file", main_window_test::kSmallSurvey, false, true},
  };
  // Texts of page 1 of the survey opened first: a start time in the observation record, an X in the
  // result book.
  const QString oldObservation = QStringLiteral("09:01:30");
  const QString oldResult = QStringLiteral("545169.814");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = MakeWithSurvey(main_window_test::kExampleSurvey);
    w->aPager1()->RequestPage(3);
    w->aPager1()->RequestPage(4);
    ASSERT_TRUE(TextsOn(w->ObservationView, QStringLiteral("C020")).contains(oldObservation));
    ASSERT_TRUE(TextsOn(w->ResultView, QStringLiteral("C030")).contains(oldResult));
    w->aPager1()->RequestPage(0);

    messages.messages.clear();
    ASSERT_EQ(c.project ? w->OpenProjectFile(c.file) : w->OpenMeasurementFile(c.file), 1);
    const data::SurveyDocument& doc = w->Document();
    if (!c.pages) {
      ASSERT_TRUE(std::any_of(messages.messages.begin(), messages.messages.end(), [](const ui::RecordedMessage& m) {
        return m.text == QStringLiteral("자료 처리 실패 [자료 파일 이상 4]");
      }));
    }
    ASSERT_EQ(doc.lbl02_tot_pg.Tag > 0, c.pages);
    ASSERT_EQ(doc.lbl03_tot_pg.Tag > 0, c.pages);
    EXPECT_EQ(doc.ObservationHeader.PageIndex, 0);
    EXPECT_EQ(doc.ResultHeader.PageIndex, 0);

    const struct {
      int pagerPage;
      frame::TframePaintBox* view;
      QString table;
      QString oldText;
      void (app::TF1::*printCurrent)();
    } books[] = {{3, w->ObservationView, QStringLiteral("C020"), oldObservation, &app::TF1::AdvGlowButton6Click},
                 {4, w->ResultView, QStringLiteral("C030"), oldResult, &app::TF1::AdvGlowButton7Click}};
    const QString pdf = dir.filePath(QStringLiteral("current.pdf"));
    w->beforePrintJob = [&pdf](QPrinter& printer, const QString&) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    };
    const std::vector<ui::RecordedMessage> refused{{Kind::Plain, QString(), QStringLiteral("Error - Print")}};
    for (const auto& book : books) {
      SCOPED_TRACE(book.table.toStdString());
      // Straight after the open: a blank sheet for a book with pages, nothing for one without.
      EXPECT_TRUE(TextsOn(book.view, book.table).isEmpty());
      EXPECT_EQ(book.view->GetCadImage()->Entities().empty(), !c.pages);
      EXPECT_TRUE(book.view->Overlays().empty());
      // The frame holds no page of either survey, so "현재면 인쇄" before the book is entered again
      // prints nothing.
      QFile::remove(pdf);
      messages.messages.clear();
      ((*w).*book.printCurrent)();
      EXPECT_FALSE(QFile::exists(pdf));
      EXPECT_EQ(Boxes(), refused);

      // Entering the book builds the new survey's page, or shows nothing when it has none.
      w->aPager1()->RequestPage(book.pagerPage);
      ASSERT_EQ(w->aPager1()->ActivePageIndex(), book.pagerPage);
      const QStringList table = TextsOn(book.view, book.table);
      EXPECT_FALSE(table.contains(book.oldText));
      EXPECT_EQ(table.contains(QStringLiteral("P1")), c.pages);
      EXPECT_EQ(book.view->GetCadImage()->Entities().empty(), !c.pages);

      // "현재면 인쇄" prints the new survey's page, and with no page no job begins.
      QFile::remove(pdf);
      messages.messages.clear();
      ((*w).*book.printCurrent)();
      EXPECT_EQ(QFile::exists(pdf), c.pages);
      if (!c.pages) {
        EXPECT_EQ(Boxes(), refused);
      }
    }
  }
}

// Where the plot's crosses and names lie on the view, in pixels, and how much of the view they span.
struct PlotOnView {
  QRectF view;
  std::vector<QRectF> crosses;
  std::vector<QRectF> names;
  QRectF all;
};

PlotOnView Measure(const frame::TframePaintBox* frame) {
  PlotOnView out;
  const cad::DrawingView* view = frame->sgPaintBox();
  out.view = QRectF(0, 0, view->width(), view->height());
  for (const frame::TTmpEntity& item : frame->Overlays()) {
    if (item.Name != QStringLiteral("_MeasPts")) continue;
    const QPointF at = view->DrawingToPixel(item.X[0], item.Y[0]);
    const double half = item.Size / 2.0;
    out.crosses.emplace_back(at.x() - half, at.y() - half, item.Size, item.Size);
  }
  for (const cad::Entity& e : frame->GetCadImage()->Entities()) {
    if (e.layer != QStringLiteral("_PtNo")) continue;
    const std::optional<cad::Extents> x = cad::EntityExtents(e);
    if (!x) continue;
    out.names.push_back(QRectF(view->DrawingToPixel(x->Left, x->Top), view->DrawingToPixel(x->Right, x->Bottom)).normalized());
  }
  for (const auto* list : {&out.crosses, &out.names}) {
    for (const QRectF& r : *list) out.all = out.all.isNull() ? r : out.all.united(r);
  }
  return out;
}

// The first and last columns and rows of the view as painted: nothing of the plot may touch them.
bool EdgesBlank(const frame::TframePaintBox* frame) {
  const QImage image = frame->sgPaintBox()->grab().toImage();
  const QColor background = image.pixelColor(image.width() / 2, 1);
  for (int x = 0; x < image.width(); ++x) {
    for (int y : {0, 1, image.height() - 2, image.height() - 1}) {
      if (image.pixelColor(x, y) != background) return false;
    }
  }
  for (int y = 0; y < image.height(); ++y) {
    for (int x : {0, 1, image.width() - 2, image.width() - 1}) {
      if (image.pixelColor(x, y) != background) return false;
    }
  }
  return true;
}

TEST_F(OpenFlowTest, EveryCrossAndNameOfThePlotIsWholeOnTheViewAsShown) {
  struct Case {
    const char* name;
    bool commandLine;
    QSize window;
    QSize finalSize;  // given: the window changes to it after the open, as a window manager's maximize does
    bool zoomThenDoubleClick = false;  // the user zooms in, then double-clicks the plot to see it all again
  };
  const Case cases[] = {
      {"opened from the window", false, QSize(1200, 900), {}},
      {"opened from the window, wide", false, QSize(1600, 800), {}},
      {"named on the command line", true, QSize(1200, 900), {}},
      {"named on the command line, the window grown after", true, QSize(900, 800), QSize(1500, 1000)},
      {"named on the command line, the window shrunk after", true, QSize(1500, 1000), QSize(1000, 760)},
      {"zoomed in, then fitted again by a double click", false, QSize(1200, 900), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = MakeWindow(c.commandLine ? QStringList{main_window_test::kExampleSurvey} : QStringList{}, false);
    w->resize(c.window);
    w->show();
    QApplication::processEvents();
    if (!c.commandLine) {
      ASSERT_EQ(w->OpenMeasurementFile(main_window_test::kExampleSurvey), 1);
    }
    ASSERT_EQ(w->aPager1()->Tag, 1);
    if (c.finalSize.isValid()) w->resize(c.finalSize);
    QApplication::processEvents();
    if (c.zoomThenDoubleClick) {
      w->PointView->sgPaintBox()->ZoomAt(QPointF(10, 10), 3.0);
      w->FrameMessage(frame::VIEW_DBLCLICK, QStringLiteral("0.000,0.000,0"));
      QApplication::processEvents();
    }

    const PlotOnView plot = Measure(w->PointView);
    ASSERT_EQ(plot.crosses.size(), plot.names.size());
    ASSERT_GT(plot.crosses.size(), 20u);
    for (const QRectF& r : plot.crosses) EXPECT_TRUE(plot.view.contains(r)) << r.x() << "," << r.y();
    for (const QRectF& r : plot.names) EXPECT_TRUE(plot.view.contains(r)) << r.x() << "," << r.y();
    EXPECT_TRUE(EdgesBlank(w->PointView));
    // Fitted to the view the user sees: the plot spans most of it in one direction at least.
    EXPECT_GT(std::max(plot.all.width() / plot.view.width(), plot.all.height() / plot.view.height()), 0.85);
  }
}

TEST_F(OpenFlowTest, APlotTheUserZoomedStaysAsItIsWhenTheWindowChangesSize) {
  auto w = MakeWithSurvey(main_window_test::kExampleSurvey);
  cad::DrawingView* view = w->PointView->sgPaintBox();
  view->ZoomAt(QPointF(10, 10), 2.0);
  const double scale = view->Scale();
  const QPointF centre = view->Center();
  w->resize(w->width() - 200, w->height() - 100);
  QApplication::processEvents();
  EXPECT_EQ(view->Scale(), scale);
  EXPECT_EQ(view->Center(), centre);
}

TEST_F(OpenFlowTest, TheSelectedPointsDiscGoesWithTheSurveyItMarks) {
  auto w = MakeWithSurvey(main_window_test::kExampleSurvey);
  w->Grid1SelectCell(1, 3);
  ASSERT_EQ(std::count_if(w->PointView->Overlays().begin(), w->PointView->Overlays().end(),
                          [](const frame::TTmpEntity& item) { return item.Name == QStringLiteral("_SelPtNo"); }),
            1);
  ASSERT_EQ(w->OpenMeasurementFile(main_window_test::kSmallSurvey), 1);
  for (const frame::TTmpEntity& item : w->PointView->Overlays()) EXPECT_NE(item.Name, QStringLiteral("_SelPtNo"));
}

// Notes, as each warning comes up, whether the main window is on screen behind it.
class WindowBehindWarnings : public ui::RecordingMessagePort {
 public:
  void Warning(const QString& text) override {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    windowShown.push_back(handle && handle->isVisible());
    RecordingMessagePort::Warning(text);
  }

  const app::TF1* window = nullptr;
  std::vector<bool> windowShown;
};

TEST_F(OpenFlowTest, TheBoxOfAFailedCommandLineFileComesWithTheWindowBehindIt) {
  const QString bad = WriteSurvey(dir, QStringLiteral("bad.ELT"), {QStringLiteral("P1-1"), QStringLiteral("1 1e999 3")});
  WindowBehindWarnings port;
  app::TF1 w(app::Ports{port, dialogs, shell, clock}, QStringLiteral(APP_DIR), {bad});
  port.window = &w;
  w.resize(1200, 900);
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(port.Texts(), std::vector<QString>{QStringLiteral("계측 원시 파일 읽기 실패 [2]")});
  EXPECT_EQ(port.windowShown, std::vector<bool>{true});
  EXPECT_EQ(w.aPager1()->Tag, 0);
}

TEST_F(OpenFlowTest, ADroppedFileIsTakenAsACopyNeverAsAMove) {
  struct Case {
    const char* name;
    Qt::DropActions offered;
    Qt::KeyboardModifiers keys;  // Shift proposes a move wherever one is offered
    std::optional<Qt::DropAction> taken;  // none: the drop is refused and nothing opens
  };
  const Case cases[] = {
      {"copy, move and link offered, a move proposed", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
       Qt::ShiftModifier, Qt::CopyAction},
      {"copy and move offered", Qt::CopyAction | Qt::MoveAction, Qt::NoModifier, Qt::CopyAction},
      {"move and link offered", Qt::MoveAction | Qt::LinkAction, Qt::NoModifier, Qt::LinkAction},
      {"a move alone offered", Qt::MoveAction, Qt::NoModifier, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Make();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(main_window_test::kSmallSurvey)});
    QDragEnterEvent enter(QPoint(40, 40), c.offered, &mime, Qt::LeftButton, c.keys);
    QApplication::sendEvent(w.get(), &enter);
    QDragMoveEvent move(QPoint(60, 60), c.offered, &mime, Qt::LeftButton, c.keys);
    QApplication::sendEvent(w.get(), &move);
    QDropEvent drop(QPointF(60, 60), c.offered, &mime, Qt::LeftButton, c.keys);
    QApplication::sendEvent(w.get(), &drop);
    const QDropEvent* events[] = {&enter, &move, &drop};
    for (const QDropEvent* e : events) {
      EXPECT_EQ(e->isAccepted(), c.taken.has_value()) << e->type();
      if (c.taken) {
        EXPECT_EQ(e->dropAction(), *c.taken) << e->type();
      }
    }
    EXPECT_EQ(w->aPager1()->Tag, c.taken ? 1 : 0);
  }
}

}  // namespace
