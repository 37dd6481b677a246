// Opens a survey in the main window, fills the input page with sample metadata, applies it and saves a
// picture of the survey-data page, the input page, the cover page and the first page of both books.
#include "main/main_window.h"
#include "main/tool_bar_pager.h"
#include "platform/text/date_time.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// Pending events are processed first, so the page just requested is laid out and painted before
// the grab; a failed save is reported but the run goes on.
void Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Missing arguments exit with status 2, a survey that fails to open with 1.
  if (argc < 3) {
    std::fprintf(stderr, "usage: take_screenshots <survey.ELT> <folder>\n");
    return 2;
  }
  const QString survey = QString::fromLocal8Bit(argv[1]);
  const QDir out(QString::fromLocal8Bit(argv[2]));

  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  // The clock is fixed at one moment, so any date or time the window shows is the same on every
  // run.
  ui::FixedClock clock(*text::EncodeDateTime({2024, 5, 20, 15, 30, 0}));
  // The window gets recording and scripted ports and a fixed clock rather than live ones, and the
  // bin folder beside the executable's folder.
  app::TF1 window({messages, dialogs, shell, clock}, QApplication::applicationDirPath() + "/../bin", {});
  window.setGeometry(0, 0, 1440, 900);
  window.show();
  QApplication::processEvents();
  // Only a result of 1 from opening the survey counts as success.
  if (window.OpenMeasurementFile(survey) != 1) return 1;
  window.Grid1SelectCell(1, 3);
  Save(window, out.filePath(QStringLiteral("screenshot.png")));

  // The sample values are set between InputsFromPage and InputsToPage, so fields not assigned here
  // keep what the first call left in the document.
  window.InputsFromPage();
  data::InputPageValues& v = window.Document().Inputs;
  v.e1_01 = QStringLiteral("서울특별시 종로구 세종로 1-68");
  v.e1_02 = QStringLiteral("세종");
  v.e1_03 = QStringLiteral("홍길동");
  v.e1_04 = QStringLiteral("김정확");
  v.e2_05 = QStringLiteral("A-1");
  v.e2_06 = QStringLiteral("VRS-NGII01");
  v.e2_07 = QStringLiteral("VRS-NGII01");
  v.e2_08 = QStringLiteral("Hi-Taget V100");
  v.e2_10 = QStringLiteral("Hi-Taget V100");
  v.e2_12 = QStringLiteral("1.800");
  v.e2_13 = QStringLiteral("1.800");
  v.e2_14 = QStringLiteral("15");
  v.e2_15 = QStringLiteral("1초");
  window.InputsToPage();
  // The tag is set to 1 before the click handler is called directly.
  window.AdvGlowButton15Tag = 1;
  window.AdvGlowButton15Click();
  // Pages 1 to 4 are requested in turn, each saved right after its request, so the picture names
  // follow that order.
  window.aPager1()->RequestPage(1);
  Save(window, out.filePath(QStringLiteral("input_page.png")));
  window.aPager1()->RequestPage(2);
  Save(window, out.filePath(QStringLiteral("cover_page.png")));
  window.aPager1()->RequestPage(3);
  Save(window, out.filePath(QStringLiteral("observation_page.png")));
  window.aPager1()->RequestPage(4);
  Save(window, out.filePath(QStringLiteral("result_page.png")));
  return 0;
}
