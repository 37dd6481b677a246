// The entry point's own work: Qt's Korean texts, the program's name and the end of a failed start.
#include "main/start_up.h"

#include "main/main_window.h"
#include "main_window_fixture.h"
#include "platform/ui/recording_message_port.h"
#include "platform/ui/test_ports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace app {
namespace {

QString QtText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// Takes an installed translator out again, so that the other tests see Qt's texts as they were.
struct TranslatorGuard {
  ~TranslatorGuard() {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
};

const QString kTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

TEST(StartUp, QtsOwnTextsAreKoreanAfterSetUpWhateverTheLocale) {
  ASSERT_TRUE(QFileInfo::exists(kTranslations + QStringLiteral("/qtbase_ko.qm")))
      << "Qt's Korean translation is not installed (Debian package qt6-translations-l10n)";
  TranslatorGuard guard;
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  SetUpApplication();
  QLocale::setDefault(saved);

  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("GNSS 지적측량 성과작성"));
  EXPECT_EQ(QtText("QPlatformTheme", "&Yes"), QStringLiteral("예(&Y)"));
  EXPECT_EQ(QtText("QPlatformTheme", "&No"), QStringLiteral("아니요(&N)"));
  EXPECT_EQ(QtText("QPlatformTheme", "OK"), QStringLiteral("확인"));
  EXPECT_EQ(QtText("QFileDialog", "Look in:"), QStringLiteral("다음에서 찾기:"));

  // The question box's buttons as the user sees them.
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("주의"), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("예(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("아니요(&N)"));
}

TEST(StartUp, WithoutTheTranslationFileQtKeepsItsEnglishTexts) {
  TranslatorGuard guard;
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_EQ(InstallQtTranslation(empty.path()), nullptr);
  EXPECT_EQ(QtText("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST(StartUp, ADisplayNameIsNotSetSoWindowTitlesStayAsGiven) {
  // Qt appends a display name that was set to every window title (" — name" under X11); the name
  // alone is only the fallback.
  TranslatorGuard guard;
  SetUpApplication();
  QApplication::setApplicationName(QStringLiteral("other"));
  EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("other"));
  QApplication::setApplicationName(QStringLiteral("GNSS 지적측량 성과작성"));
}

struct FailureCase {
  const char* what;
  std::function<int()> start;
  int result;
  QString message;  // empty: no box
};

TEST(StartUp, AFailedStartEndsWithCodeOneAndAMessage) {
  QApplication::setApplicationName(QStringLiteral("GNSS 지적측량 성과작성"));
  const FailureCase cases[] = {
      {"runs", [] { return 0; }, 0, QString()},
      {"ends with a code", [] { return 3; }, 3, QString()},
      {"exception with a text", []() -> int { throw std::runtime_error("도면을 읽을 수 없습니다"); }, 1,
       QStringLiteral("도면을 읽을 수 없습니다")},
      {"exception without a text", []() -> int { throw std::runtime_error(""); }, 1,
       QStringLiteral("프로그램을 시작할 수 없습니다.")},
      {"anything else thrown", []() -> int { throw 42; }, 1, QStringLiteral("프로그램을 시작할 수 없습니다.")},
  };
  for (const FailureCase& c : cases) {
    ui::RecordingMessagePort messages;
    testing::internal::CaptureStderr();
    const int result = RunOrReportStartUpFailure(messages, c.start);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result) << c.what;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(messages.messages.empty()) << c.what;
      EXPECT_TRUE(err.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(messages.messages.size(), 1u) << c.what;
    EXPECT_EQ(messages.messages[0], (ui::RecordedMessage{ui::RecordedMessage::Kind::Application,
                                                         QStringLiteral("GNSS 지적측량 성과작성"), c.message}))
        << c.what;
    EXPECT_EQ(QString::fromStdString(err), c.message + u'\n') << c.what;
  }
}

#if defined(Q_OS_UNIX)
// In a process of its own: the start-up settings, a survey, an older project file, a file-size limit
// below the new file's size, and a save. Ends with 0 when the save failed as a save does (the box,
// the old file kept); a program that the limit's signal ended never gets to say so.
[[noreturn]] void SaveBeyondTheFileSizeLimit(const QString& folder) {
  std::signal(SIGXFSZ, SIG_DFL);  // as the shell starts the program, whatever started this test
  SetUpApplication();

  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock;
  TF1 window({messages, dialogs, shell, clock}, QStringLiteral(APP_DIR), {});
  if (window.OpenMeasurementFile(main_window_test::kSmallSurvey) != 1) {
    std::fprintf(stderr, "the survey did not open\n");
    std::_Exit(2);
  }
  const QString path = QDir(folder).filePath(QStringLiteral("survey.ZR2"));
  const QByteArray older = "an older project file";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(older) != older.size()) std::_Exit(3);
  file.close();

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 512;  // the survey's project file is several kilobytes
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
  messages.messages.clear();
  dialogs.answers = {path};
  window.AdvGlowButton5Click();

  const bool failureBox = messages.messages.size() == 1 &&
                          messages.messages[0] == ui::RecordedMessage{ui::RecordedMessage::Kind::Warning,
                                                                      QStringLiteral("주의"),
                                                                      QStringLiteral("데이터파일 저장 실패")};
  QFile after(path);
  const bool kept = after.open(QIODevice::ReadOnly) && after.readAll() == older;
  const bool alone = QDir(folder).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("survey.ZR2")};
  std::fprintf(stderr, "failure box %d, old file kept %d, nothing beside it %d\n", failureBox, kept, alone);
  std::_Exit(failureBox && kept && alone ? 0 : 1);
}

TEST(StartUpDeathTest, ASaveBeyondTheFileSizeLimitFailsWithItsMessageAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with its own application object
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EXIT(SaveBeyondTheFileSizeLimit(dir.path()), ::testing::ExitedWithCode(0),
              "failure box 1, old file kept 1, nothing beside it 1");
}
#endif

}  // namespace
}  // namespace app
