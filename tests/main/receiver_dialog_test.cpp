/*
 * Tests the receiver-model picker dialog: its frameless, always-on-top look, the four models it
 * lists, and how the select button, a double-click, cancel and the corner button end a run and set
 * SelectedItem. The last test opens the dialog modally from the input page's two buttons. A
 * zero-delay timer answers it from inside the modal loop, and the test checks that the chosen
 * model lands in the matching edit field or that the typed text stays.
 */
#include "main/receiver_dialog.h"

#include "main/caption_bar.h"
#include "main/input_page.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace app {
namespace {

// Collects the item texts in row order, so a whole list can be checked with one QStringList
// comparison.
QStringList Items(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

TEST(ReceiverDialog, OpensBorderlessOnTopWithTheFourModelsAndNothingChosen) {
  TFA dialog;
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog.AdvPanel1()->CaptionLabel()->text(), QStringLiteral("수신기/안테나 선택"));
  EXPECT_TRUE(dialog.AdvPanel1()->CaptionLabel()->font().bold());
  // The choosing test indexes ReceiverModels() by row, so this order must match what that function
  // returns.
  EXPECT_EQ(Items(dialog.ListBox1()), (QStringList{QStringLiteral("Hi-Taget V30"), QStringLiteral("Hi-Taget V60"),
                                                   QStringLiteral("Hi-Taget V100"), QStringLiteral("Hi-Taget V90 PLUS")}));
  // With no preselection, a select click with nothing changed is the empty case tested below.
  EXPECT_TRUE(dialog.ListBox1()->selectedItems().isEmpty());
  EXPECT_EQ(dialog.SelectedItem, QString());
  EXPECT_EQ(dialog.SelectButton()->text(), QStringLiteral("선 택"));
  EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("취 소"));
  EXPECT_EQ(dialog.CloseButton()->text(), QStringLiteral("X"));
  // The corner button sits inside the caption bar, at its right end.
  dialog.show();
  const QRect corner = dialog.CloseButton()->geometry();
  EXPECT_GT(corner.top(), 0);
  EXPECT_LT(corner.bottom(), kCaptionBarHeight);
  EXPECT_LT(corner.right(), dialog.width());
  // The left edge lies within the caption height plus 10 of the right edge: with a caption 30 high
  // and a dialog 400 wide, it must be past 360.
  EXPECT_GT(corner.left(), dialog.width() - kCaptionBarHeight - 10);
}

TEST(ReceiverDialog, ChoosingAModelEndsTheRunWithIt) {
  // Eight runs: each of the four rows, chosen once by the select button and once by a
  // double-click.
  for (const bool byDoubleClick : {false, true}) {
    for (int row = 0; row < 4; ++row) {
      TFA dialog;
      dialog.show();
      dialog.ListBox1()->setCurrentRow(row);
      if (byDoubleClick) {
        // The signal is emitted directly, so the item's position on screen is never needed.
        emit dialog.ListBox1()->itemDoubleClicked(dialog.ListBox1()->item(row));
      } else {
        QTest::mouseClick(dialog.SelectButton(), Qt::LeftButton);
      }
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.SelectedItem, ReceiverModels().at(row));
    }
  }
}

TEST(ReceiverDialog, ChoosingWithoutASelectionKeepsTheDialogOpen) {
  TFA dialog;
  dialog.show();
  QTest::mouseClick(dialog.SelectButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  // QDialog::Rejected is also 0, so it is the visibility check that shows the run has not ended.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(dialog.SelectedItem, QString());
}

TEST(ReceiverDialog, CancelAndCloseEndTheRunWithoutAChoiceEvenAfterSelecting) {
  for (const bool byCorner : {false, true}) {
    TFA dialog;
    dialog.show();
    // Selecting row 1 first shows that cancel and close discard a pending selection.
    dialog.ListBox1()->setCurrentRow(1);
    QTest::mouseClick(byCorner ? dialog.CloseButton() : dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.SelectedItem, QString());
  }
}

// Answers the next modal dialog with `answer` once it is up; rejects anything still open after a
// while so a broken wiring fails the test instead of hanging it.
void AnswerNextDialog(std::function<void(TFA&)> answer) {
  // The zero-delay timer only fires once an event loop runs, here the modal loop the button click
  // starts, so activeModalWidget() is then the dialog.
  QTimer::singleShot(0, [answer] {
    if (auto* dialog = qobject_cast<TFA*>(QApplication::activeModalWidget())) answer(*dialog);
  });
  // Fallback: anything still modal after five seconds is rejected, so the blocking click returns.
  QTimer::singleShot(5000, [] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
  });
}

TEST(ReceiverDialog, ReceiverButtonsOfTheInputPageRunTheDialog) {
  struct Case {
    const char* button;
    const char* field;
    bool choose;  // "선 택" on the third model, else "X" after selecting it
    const char* expected;
  };
  // Each button with its own field: choosing takes row 2, the third model; closing leaves the
  // prefilled text.
  const Case cases[] = {
      {"AdvGlowButton13", "e2_08", true, "Hi-Taget V100"},
      {"AdvGlowButton12", "e2_10", true, "Hi-Taget V100"},
      {"AdvGlowButton13", "e2_08", false, "typed"},
      {"AdvGlowButton12", "e2_10", false, "typed"},
  };
  for (const Case& c : cases) {
    InputPage page;
    // The prefilled text is what the close cases expect to find unchanged.
    page.Edit(QString::fromLatin1(c.field))->setText(QStringLiteral("typed"));
    // Armed before the click, because the click blocks in the modal loop until the dialog ends.
    AnswerNextDialog([choose = c.choose](TFA& dialog) {
      dialog.ListBox1()->setCurrentRow(2);
      QTest::mouseClick(choose ? dialog.SelectButton() : dialog.CloseButton(), Qt::LeftButton);
    });
    // Buttons are found by object name; a name that is not found gives a null button here.
    QTest::mouseClick(page.findChild<QAbstractButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
    EXPECT_EQ(page.Edit(QString::fromLatin1(c.field))->text(), QString::fromUtf8(c.expected)) << c.button;
  }
}

}  // namespace
}  // namespace app
