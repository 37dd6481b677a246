// The Qt message boxes as a window manager gets them: wide enough for the whole caption beside the
// title-bar buttons, a close button only, on top and blocking the application.
#include "platform/ui/qt_ports.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

const QString kProgramName = QStringLiteral("GNSS 지적측량 성과작성");

struct SeenBox {
  QString caption;
  int width = 0;
  Qt::WindowFlags flags;
  Qt::WindowModality modality = Qt::NonModal;
  bool owned = true;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `show` and answers the box it opens with its last button (OK, or No), once the box is up.
std::optional<SeenBox> AnswerBox(const std::function<void()>& show) {
  std::optional<SeenBox> seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    seen = SeenBox{box->windowTitle(), box->width(),         box->windowFlags(),
                   box->windowModality(), box->parentWidget() != nullptr, box->icon()};
    QAbstractButton* answer = box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok);
    answer->click();
  });
  poll.start();
  show();
  return seen;
}

// What a title bar needs to show `caption` whole: the text in a bold title font and, beside it, the
// window icon, the close button and the minimize and maximize buttons that some window managers show
// whatever the window asks, each with its spacing about two lines of that font wide.
int TitleBarWidth(const QString& caption) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return metrics.horizontalAdvance(caption) + 4 * 2 * metrics.height();
}

class QtMessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    savedName_ = QApplication::applicationName();
    QApplication::setApplicationName(kProgramName);
  }
  void TearDown() override { QApplication::setApplicationName(savedName_); }

 private:
  QString savedName_;
};

struct BoxKind {
  const char* what;
  std::function<void(ui::QtMessagePort&, const QString&)> show;
  QString caption;
};

TEST_F(QtMessageBoxes, EveryBoxIsWideEnoughForItsWholeCaptionAndOffersOnlyClosing) {
  const BoxKind kinds[] = {
      {"warning", [](ui::QtMessagePort& p, const QString& t) { p.Warning(t); }, QStringLiteral("주의")},
      {"confirmation", [](ui::QtMessagePort& p, const QString& t) { p.Confirmation(t); }, QStringLiteral("확인")},
      {"question", [](ui::QtMessagePort& p, const QString& t) { EXPECT_FALSE(p.Question(t)); }, QStringLiteral("주의")},
      {"plain", [](ui::QtMessagePort& p, const QString& t) { p.Plain(t); }, kProgramName},
      {"application", [](ui::QtMessagePort& p, const QString& t) { p.Application(t, QStringLiteral("Quindle")); },
       QStringLiteral("Quindle")},
  };
  const QString texts[] = {
      QStringLiteral("자료가 없습니다"),
      QStringLiteral("Error - Print"),
      QStringLiteral("."),
      QStringLiteral("측량 파일의 세션 자료가 허용 범위를 벗어났습니다. 관측 기록부와 결과부를 다시 확인한 뒤 "
                     "측량 파일을 다시 열어 주세요."),
  };
  for (const BoxKind& kind : kinds) {
    for (const QString& text : texts) {
      SCOPED_TRACE(std::string(kind.what) + ": " + text.toStdString());
      ui::QtMessagePort port;
      const auto seen = AnswerBox([&] { kind.show(port, text); });
      ASSERT_TRUE(seen) << "the box did not appear";
      EXPECT_EQ(seen->caption, kind.caption);
      EXPECT_GE(seen->width, TitleBarWidth(kind.caption));

      EXPECT_TRUE(seen->flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager's default buttons";
      EXPECT_TRUE(seen->flags.testFlag(Qt::WindowTitleHint));
      EXPECT_TRUE(seen->flags.testFlag(Qt::WindowCloseButtonHint));
      EXPECT_FALSE(seen->flags.testFlag(Qt::WindowMinimizeButtonHint));
      EXPECT_FALSE(seen->flags.testFlag(Qt::WindowMaximizeButtonHint));
      EXPECT_TRUE(seen->flags.testFlag(Qt::WindowStaysOnTopHint));
      EXPECT_EQ(seen->modality, Qt::ApplicationModal);
      EXPECT_FALSE(seen->owned);
      EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    }
  }
}

}  // namespace
