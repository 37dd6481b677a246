// The wait panel is up while long work runs, not only gone afterwards: the work itself looks at the
// screen through the ports it uses (a box it shows, the clock it reads) and through the print hook.
#include "main/main_window.h"

#include "main/tool_bar_pager.h"
#include "main/xls_export.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace main_window_test {
namespace {

const QString kExampleSurvey = QStringLiteral(FIXTURES_DIR "/../../examples/survey.ELT");

// What the screen showed at one moment inside the work.
struct Look {
  QString message;  // the box's text; empty for the clock and the print hook
  bool waitPanel = false;
  bool hourglass = false;
  bool surveyPanel = false;  // the survey-data panel of page 0
  int pagerPage = -1;
  std::vector<std::string> bar;  // the command bar, its tabs and its visible buttons, where they stand
};

// "name x,y wxh" in the window's coordinates for the bar, its tabs and each visible button on it.
std::vector<std::string> BarGeometry(const app::TF1& w) {
  const auto at = [&w](const QWidget* widget) {
    const QPoint p = widget->mapTo(&w, QPoint());
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(widget->objectName())
        .arg(p.x())
        .arg(p.y())
        .arg(widget->width())
        .arg(widget->height())
        .toStdString();
  };
  std::vector<std::string> out{at(w.aPager1()), at(w.aPager1()->Tabs())};
  for (const QPushButton* b : w.aPager1()->findChildren<QPushButton*>()) {
    if (b->isVisible()) out.push_back(at(b));
  }
  return out;
}

class Watch {
 public:
  void Take(const QString& message = {}) {
    if (!window) return;
    // A box runs an event loop while it is up, and the window lays itself out again behind it.
    if (settle) QApplication::processEvents();
    const QCursor* cursor = QApplication::overrideCursor();
    looks.push_back({message, window->PnlMsg()->isVisible(), cursor && cursor->shape() == Qt::WaitCursor,
                     window->Panel(0)->isVisible(), window->aPager1()->ActivePageIndex(), BarGeometry(*window)});
  }

  const app::TF1* window = nullptr;  // nothing is looked at while null
  bool settle = false;               // let pending events run before each look
  std::vector<Look> looks;
};

class WatchingMessages : public ui::RecordingMessagePort {
 public:
  explicit WatchingMessages(Watch& watch) : watch_(watch) {}
  void Warning(const QString& text) override {
    watch_.Take(text);
    RecordingMessagePort::Warning(text);
  }
  void Plain(const QString& text) override {
    watch_.Take(text);
    RecordingMessagePort::Plain(text);
  }
  void Application(const QString& text, const QString& caption) override {
    watch_.Take(text);
    RecordingMessagePort::Application(text, caption);
  }

 private:
  Watch& watch_;
};

class WatchingClock : public ui::FixedClock {
 public:
  explicit WatchingClock(Watch& watch) : FixedClock(45500.25), watch_(watch) {}
  double Now() override {
    watch_.Take();
    return FixedClock::Now();
  }

 private:
  Watch& watch_;
};

// The main window shown at a fixed size, its boxes and its clock reporting to `watch`.
struct WatchedWindow {
  explicit WatchedWindow(Watch& watch)
      : messages(watch), clock(watch), w(app::Ports{messages, dialogs, shell, clock}, QStringLiteral(APP_DIR), QStringList{}) {
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
  }

  WatchingMessages messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  WatchingClock clock;
  app::TF1 w;
};

struct Operation {
  const char* name;
  bool filePanel;  // a file operation, which also puts page 0 up with its panel hidden
  QString closingMessage;  // the failure reported once the work is over, the panel already down
  std::function<void(app::TF1&, ui::ScriptedFileDialogs&, const QTemporaryDir&)> run;
};

// Writes `bytes` to a new file in `dir`; its path.
QString FileWith(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return path;
}

const Operation kOperations[] = {
    {"opening a measurement file, which reads the clock", true, {},
     [](app::TF1& w, ui::ScriptedFileDialogs&, const QTemporaryDir&) { w.OpenMeasurementFile(kExampleSurvey); }},
    {"opening a file that is no measurement file", true, {},
     [](app::TF1& w, ui::ScriptedFileDialogs&, const QTemporaryDir& dir) {
       w.OpenMeasurementFile(FileWith(dir, QStringLiteral("bad.ELT"), "no header\r\n"));
     }},
    {"opening a project file that is not there", true, {},
     [](app::TF1& w, ui::ScriptedFileDialogs&, const QTemporaryDir& dir) {
       w.OpenProjectFile(dir.filePath(QStringLiteral("missing.ZR2")));
     }},
    {"saving a project file that cannot be written", true, QStringLiteral("데이터파일 저장 실패"),
     [](app::TF1& w, ui::ScriptedFileDialogs& dialogs, const QTemporaryDir& dir) {
       dialogs.answers = {dir.filePath(QStringLiteral("no/such/folder/out.ZR2"))};
       w.AdvGlowButton5Click();
     }},
    {"exporting a workbook whose template is no workbook", true, QStringLiteral("엑셀파일 저장 실패"),
     [](app::TF1& w, ui::ScriptedFileDialogs& dialogs, const QTemporaryDir& dir) {
       const QString exe = dir.filePath(QStringLiteral("exe"));
       EXPECT_TRUE(QDir().mkpath(exe));
       FileWith(dir, QStringLiteral("exe/") + app::kWorkbookTemplate, "no workbook");
       w.ExeDir = exe;
       dialogs.answers = {dir.filePath(QStringLiteral("out.XLS"))};
       w.AdvGlowButton2Click();
     }},
    {"printing a whole book, seen as its job begins", false, {},
     [](app::TF1& w, ui::ScriptedFileDialogs&, const QTemporaryDir& dir) {
       w.AdvGlowButton21Click();  // the setup below, so that the job goes to a file
       w.AdvGlowButton9Click();
       EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("book.pdf"))));
     }},
};

TEST(WaitPanel, IsUpWhileTheWorkRunsAndDownAfterIt) {
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Watch watch;
    WatchedWindow watched(watch);
    app::TF1& w = watched.w;
    ASSERT_EQ(w.OpenMeasurementFile(kExampleSurvey), 1);
    w.runPrinterSetup = [&dir](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(dir.filePath(QStringLiteral("book.pdf")));
    };
    w.beforePrintJob = [&watch](QPrinter&, const QString&) { watch.Take(); };
    // Started from a book page, so that a file operation's return to page 0 shows.
    w.aPager1()->RequestPage(4);
    ASSERT_EQ(w.aPager1()->ActivePageIndex(), 4);
    watch.window = &w;

    op.run(w, watched.dialogs, dir);

    int inside = 0;
    for (const Look& look : watch.looks) {
      SCOPED_TRACE(look.message.toStdString());
      if (!op.closingMessage.isEmpty() && look.message == op.closingMessage) {
        EXPECT_FALSE(look.waitPanel);
        EXPECT_FALSE(look.hourglass);
        continue;
      }
      ++inside;
      EXPECT_TRUE(look.waitPanel);
      EXPECT_TRUE(look.hourglass);
      if (op.filePanel) {
        EXPECT_FALSE(look.surveyPanel);
        EXPECT_EQ(look.pagerPage, 0);
      }
    }
    EXPECT_GT(inside, 0);
    if (!op.closingMessage.isEmpty()) {
      EXPECT_EQ(watch.looks.back().message, op.closingMessage);
    }
    EXPECT_FALSE(w.PnlMsg()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (op.filePanel) {
      EXPECT_TRUE(w.Panel(0)->isVisible());
    }
  }
}

// Hiding the survey-data panel keeps its room: the command bar does not move behind the wait panel or
// behind a box raised meanwhile.
TEST(WaitPanel, TheCommandBarStandsStillWhileTheSurveyPanelIsHidden) {
  for (const Operation& op : kOperations) {
    if (!op.filePanel) continue;
    SCOPED_TRACE(op.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Watch watch;
    watch.settle = true;
    WatchedWindow watched(watch);
    app::TF1& w = watched.w;
    ASSERT_EQ(w.OpenMeasurementFile(kExampleSurvey), 1);
    ASSERT_EQ(w.aPager1()->ActivePageIndex(), 0);
    QApplication::processEvents();
    const std::vector<std::string> standing = BarGeometry(w);
    const QRect pageRoom = w.Panel(0)->geometry();
    // Started from a book page: the file operation's own return to page 0 is part of what is seen.
    w.aPager1()->RequestPage(4);
    QApplication::processEvents();
    watch.window = &w;

    op.run(w, watched.dialogs, dir);

    int hidden = 0;
    for (const Look& look : watch.looks) {
      SCOPED_TRACE(look.message.toStdString());
      hidden += !look.surveyPanel;
      EXPECT_EQ(look.bar, standing);
    }
    EXPECT_GT(hidden, 0);
    QApplication::processEvents();
    EXPECT_EQ(BarGeometry(w), standing);
    EXPECT_TRUE(w.Panel(0)->isVisible());
    // Between pages the room is the shown panel's alone again.
    w.aPager1()->RequestPage(3);
    QApplication::processEvents();
    EXPECT_EQ(w.Panel(3)->geometry(), pageRoom);
  }
}

}  // namespace
}  // namespace main_window_test
