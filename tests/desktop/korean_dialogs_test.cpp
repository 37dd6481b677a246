// What a Korean user sees of the boxes and dialogs on an X11 desktop: the captions the window system
// shows and Qt's own texts after the program's start-up.
#include "main/start_up.h"
#include "platform/ui/qt_ports.h"
#include "tests/main/qt_printers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A property of a window as another X client reads it: what xprop prints after "NAME = ".
QString WindowSystemProperty(const QWidget* window, const char* name) {
  // Runs xprop on the window's native id. With -notype it prints 'NAME = value', and the text
  // after the first ' = ' is returned, or the whole trimmed output when there is no ' = '.
  QProcess xprop;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A UTF-8 locale for xprop, so the Korean text it prints can be decoded with fromUtf8.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  xprop.setProcessEnvironment(env);
  xprop.start(QStringLiteral(XPROP), {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-notype"),
                                      QString::fromLatin1(name)});
  // A failed or unfinished run gives a marker that no expected text equals, so the check fails
  // with the marker in its message.
  if (!xprop.waitForFinished() || xprop.exitCode() != 0) return QStringLiteral("<xprop failed>");
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype equals = out.indexOf(QStringLiteral(" = "));
  return equals >= 0 ? out.mid(equals + 3) : out;
}

// The title the window system holds for a window.
QString WindowSystemTitle(const QWidget* window) {
  const QString quoted = WindowSystemProperty(window, "_NET_WM_NAME");
  // _NET_WM_NAME is printed in quotes. The title is the text between the first and the last quote,
  // so quotes inside the title stay.
  const qsizetype open = quoted.indexOf(u'"');
  const qsizetype close = quoted.lastIndexOf(u'"');
  return open >= 0 && close > open ? quoted.mid(open + 1, close - open - 1) : quoted;
}

// Runs `show`, which opens a modal window of type W; once that window is on screen, `inspect` looks
// at it and must close it. Fails (and closes the window) when no such window appears.
template <class W>
void WhenShown(const std::function<void()>& show, const std::function<void(W*)>& inspect) {
  // show runs a modal loop and returns only when the window closes, so the check must happen
  // inside that loop. The timer fires there every 20 ms until an exposed window of type W is the
  // active modal widget, then calls inspect once.
  bool seen = false;
  int polls = 0;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (window && window->windowHandle() && window->windowHandle()->isExposed()) {
      poll.stop();
      seen = true;
      inspect(window);
    } else if (++polls > 1500) {  // a safety net against a box that never closes, not a time limit
      // After 1500 polls of 20 ms, about 30 seconds, any modal window is closed so that show can
      // return.
      poll.stop();
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  poll.start();
  show();
  // Also stops the timer when show returned before any window was seen.
  poll.stop();
  EXPECT_TRUE(seen) << "the window did not appear";
}

class KoreanDialogs : public ::testing::Test {
 protected:
  // The program's start-up runs once for the whole suite, before any window is shown, so Qt's
  // texts are those it sets.
  static void SetUpTestSuite() { app::SetUpApplication(); }
};

struct BoxCase {
  const char* what;
  std::function<void(ui::QtMessagePort&)> show;
  // The caption is kept as UTF-16 and compared both with Qt's title and with the title the window
  // system holds.
  const char16_t* caption;
  std::vector<QString> buttons;
};

TEST_F(KoreanDialogs, MessageBoxesShowExactlyTheirCaptionAndKoreanButtons) {
  // The question expects false because the inspection answers it with No.
  const BoxCase cases[] = {
      {"warning", [](ui::QtMessagePort& p) { p.Warning(QStringLiteral("자료가 없습니다")); }, u"주의",
       {QStringLiteral("확인")}},
      {"confirmation", [](ui::QtMessagePort& p) { p.Confirmation(QStringLiteral("저장 완료")); }, u"확인",
       {QStringLiteral("확인")}},
      {"question", [](ui::QtMessagePort& p) { EXPECT_FALSE(p.Question(QStringLiteral("바꿀까요?"))); }, u"주의",
       {QStringLiteral("예(&Y)"), QStringLiteral("아니요(&N)")}},
  };
  for (const BoxCase& c : cases) {
    ui::QtMessagePort port;
    WhenShown<QMessageBox>([&] { c.show(port); },
                           [&](QMessageBox* box) {
                             EXPECT_EQ(box->windowTitle(), QString::fromUtf16(c.caption)) << c.what;
                             EXPECT_EQ(WindowSystemTitle(box), QString::fromUtf16(c.caption)) << c.what;
                             std::vector<QString> texts;
                             for (QAbstractButton* b : box->buttons()) texts.push_back(b->text());
                             // Button order is left to the platform, so both lists are sorted
                             // before they are compared.
                             std::sort(texts.begin(), texts.end());
                             std::vector<QString> expected = c.buttons;
                             std::sort(expected.begin(), expected.end());
                             EXPECT_EQ(texts, expected) << c.what;
                             // No: the question goes no further; OK closes the others.
                             QAbstractButton* last = box->button(QMessageBox::No) ? box->button(QMessageBox::No)
                                                                                  : box->button(QMessageBox::Ok);
                             last->click();
                           });
  }
}

// The Motif hints a window manager reads for the title-bar buttons: the functions it may offer.
constexpr unsigned kMotifFunctionsFlag = 0x1;
// Bits of the functions field of the Motif hints. Bit 0x1 of the flags field says the functions
// field is given.
constexpr unsigned kMotifMinimize = 0x8;
constexpr unsigned kMotifMaximize = 0x10;
constexpr unsigned kMotifClose = 0x20;

TEST_F(KoreanDialogs, TheWindowSystemIsToldTheBoxesStayOnTopBlockAndOfferOnlyClosing) {
  const std::pair<const char*, std::function<void(ui::QtMessagePort&)>> cases[] = {
      {"warning", [](ui::QtMessagePort& p) { p.Warning(QStringLiteral("자료가 없습니다")); }},
      {"question", [](ui::QtMessagePort& p) { EXPECT_FALSE(p.Question(QStringLiteral("바꿀까요?"))); }},
      {"plain", [](ui::QtMessagePort& p) { p.Plain(QStringLiteral("Error - Print")); }},
  };
  for (const auto& [what, show] : cases) {
    SCOPED_TRACE(what);
    ui::QtMessagePort port;
    WhenShown<QMessageBox>([&] { show(port); },
                           [&](QMessageBox* box) {
                             // The box must be asked to stay above other windows and to be modal.
                             const QString state = WindowSystemProperty(box, "_NET_WM_STATE");
                             EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << state.toStdString();
                             EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_MODAL"))) << state.toStdString();
                             // xprop prints the Motif hints as comma-separated numbers. Field 0
                             // holds the flags and field 1 the functions, both read here as
                             // hexadecimal.
                             const QStringList hints = WindowSystemProperty(box, "_MOTIF_WM_HINTS").split(u',');
                             ASSERT_GE(hints.size(), 2) << hints.join(u',').toStdString();
                             bool ok = false;
                             const unsigned flags = hints[0].trimmed().toUInt(&ok, 16);
                             const unsigned functions = hints[1].trimmed().toUInt(&ok, 16);
                             ASSERT_TRUE(ok) << hints.join(u',').toStdString();
                             EXPECT_TRUE(flags & kMotifFunctionsFlag);
                             EXPECT_TRUE(functions & kMotifClose);
                             EXPECT_FALSE(functions & (kMotifMinimize | kMotifMaximize));
                             box->close();
                           });
  }
}

TEST_F(KoreanDialogs, TheOpenDialogSpeaksKorean) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ui::QtFileDialogs dialogs;
  ui::FileDialogRequest request;
  // The filter is a description and a pattern joined by '|'.
  request.filter = QStringLiteral("측량 파일(*.ELT)|*.ELT");
  request.filterIndex = 1;
  WhenShown<QFileDialog>(
      [&] { EXPECT_FALSE(dialogs.OpenFile(request).has_value()); },
      [&](QFileDialog* dialog) {
        // Qt's own label and button texts are read from the dialog's child widgets and must be the
        // Korean ones.
        QStringList labels;
        for (const QLabel* l : dialog->findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("다음에서 찾기:"))) << labels.join(u'|').toStdString();
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QDialogButtonBox::Open)->text(), QStringLiteral("열기(&O)"));
        EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
        // Rejecting the dialog makes OpenFile return no value, as the show step expects.
        dialog->reject();
      });
}

}  // namespace
