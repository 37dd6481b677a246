// The entry point's own work: Qt's Korean texts, the program's name and the end of a failed start.
#include "main/start_up.h"

#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>
#include <stdexcept>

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

}  // namespace
}  // namespace app
