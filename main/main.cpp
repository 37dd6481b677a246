// The program's entry point: the application object, the splash picture and the main window.
#include "main/main_window.h"
#include "main/splash.h"
#include "main/start_up.h"
#include "platform/ui/qt_ports.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app::SetUpApplication();

  ui::QtMessagePort messages;
  ui::QtFileDialogs dialogs;
  ui::QtShell shell;
  ui::SystemClock clock;
  // A failure before the window runs ends the program with a message and a non-zero exit code.
  return app::RunOrReportStartUpFailure(messages, [&] {
    app::ShowSplash();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    app::TF1 window({messages, dialogs, shell, clock}, QApplication::applicationDirPath(), arguments);
    // Without a window manager (a bare X server) "maximized" has nobody to carry it out: start at the
    // screen's size either way.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
  });
}
