#pragma once
// A main window made with recording ports and shown, so commands run as they do in the program and no
// box or dialog can block; the boxes it showed, apart from those about missing template drawings.

#include "main/main_window.h"

#include "platform/text/cp949.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace main_window_test {

inline const QString kExampleSurvey = QStringLiteral(FIXTURES_DIR "/../../examples/survey.ELT");
inline const QString kSmallSurvey = QStringLiteral(FIXTURES_DIR "/small_survey.ELT");

// Writes a measurement file of CP949 lines into `dir` and returns its path (empty when it cannot).
inline QString WriteSurvey(const QTemporaryDir& dir, const QString& name, const QStringList& lines) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  for (const QString& line : lines) f.write(text::ToCp949(line) + '\n');
  return path;
}

class MainWindowFixture : public ::testing::Test {
 protected:
  std::unique_ptr<app::TF1> Make(const QString& exeDir = QStringLiteral(APP_DIR)) {
    return MakeWindow({}, true, exeDir);
  }

  // A window with these command-line arguments, shown (which runs the first show) unless `show` is false.
  std::unique_ptr<app::TF1> MakeWindow(QStringList arguments, bool show,
                                       const QString& exeDir = QStringLiteral(APP_DIR)) {
    auto w = std::make_unique<app::TF1>(app::Ports{messages, dialogs, shell, clock}, exeDir, std::move(arguments));
    w->resize(1200, 900);
    if (show) {
      w->show();
      QApplication::processEvents();
    }
    return w;
  }

  // A window with the survey opened; the boxes of the open are forgotten.
  std::unique_ptr<app::TF1> MakeWithSurvey(const QString& survey, const QString& exeDir = QStringLiteral(APP_DIR)) {
    auto w = Make(exeDir);
    EXPECT_EQ(w->OpenMeasurementFile(survey), 1);
    messages.messages.clear();
    return w;
  }

  std::vector<ui::RecordedMessage> Boxes() const {
    std::vector<ui::RecordedMessage> out;
    for (const auto& m : messages.messages) {
      if (!m.text.startsWith(QStringLiteral("도면 파일"))) out.push_back(m);
    }
    return out;
  }

  // Presses the button as the user would: through the handler's guard.
  static void Click(app::TF1& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }

  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock{45500.25};
};

}  // namespace main_window_test
