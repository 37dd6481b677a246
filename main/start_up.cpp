#include "main/start_up.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace app {
namespace {

const QString kProgramName = QStringLiteral("GNSS 지적측량 성과작성");
const QString kCannotStart = QStringLiteral("프로그램을 시작할 수 없습니다.");

int Report(ui::MessagePort& messages, QString what) {
  if (what.isEmpty()) what = kCannotStart;
  std::fprintf(stderr, "%s\n", what.toUtf8().constData());
  messages.Application(what, QApplication::applicationDisplayName());
  return 1;
}

}  // namespace

void SetUpApplication() {
#if defined(SIGXFSZ)
  // A write past the process's file-size limit (a quota-like limit) would otherwise end the program on
  // the spot, unsaved work and all; ignored, the write fails with EFBIG and the save reports it.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Only the name: a display name would be appended by Qt to every window title on some platforms,
  // and the boxes' captions must read exactly "주의" and "확인". The display name falls back to it.
  QApplication::setApplicationName(kProgramName);
  InstallQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QTranslator* InstallQtTranslation(const QString& folder) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ko"), folder) || !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  return translator.release();
}

int RunOrReportStartUpFailure(ui::MessagePort& messages, const std::function<int()>& start) {
  try {
    return start();
  } catch (const std::exception& e) {
    return Report(messages, QString::fromUtf8(e.what()));
  } catch (...) {
    return Report(messages, QString());
  }
}

}  // namespace app
