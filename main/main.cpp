// The program's entry point: the application object, the splash picture and the main window.
#include "main/main_window.h"
#include "main/splash.h"
#include "platform/ui/qt_ports.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("GNSS 지적측량 성과작성"));
  QApplication::setApplicationDisplayName(QStringLiteral("GNSS 지적측량 성과작성"));

  ui::QtMessagePort messages;
  ui::QtFileDialogs dialogs;
  ui::QtShell shell;
  ui::SystemClock clock;
  try {
    app::ShowSplash();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    app::TF1 window({messages, dialogs, shell, clock}, QApplication::applicationDirPath(), arguments);
    // Without a window manager (a bare X server) "maximized" has nobody to carry it out: start at the
    // screen's size either way.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
  } catch (const std::exception& e) {
    // A failure before the window runs ends the program with a message and a non-zero exit code.
    QString what = QString::fromUtf8(e.what());
    if (what.isEmpty()) what = QStringLiteral("프로그램을 시작할 수 없습니다.");
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
    messages.Application(what, QApplication::applicationDisplayName());
    return 1;
  } catch (...) {
    const QString what = QStringLiteral("프로그램을 시작할 수 없습니다.");
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
    messages.Application(what, QApplication::applicationDisplayName());
    return 1;
  }
}
