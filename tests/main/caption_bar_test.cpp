/*
 * Tests the caption bar of the frameless dialogs: which press points count as a drag in the bar,
 * and what a press there does. The panel first hands the move to the window system through its
 * startSystemMove hook. When that hook returns false, the panel moves the dialog itself, following
 * the mouse until the button is released. DialogWithPanel swaps in a counting hook so each test
 * chooses whether the system move works.
 */
#include "main/caption_bar.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

namespace app {
namespace {

TEST(CaptionBar, PressBoundsExcludeEveryEdge) {
  struct Case {
    int x, y;
    bool drags;
  };
  // The cases imply a bar from x 1 to width-1 and y 1 to 29, so with 260 the edges x 0, x 260, y 0
  // and y 30 all fall outside.
  const int width = 260;
  const Case cases[] = {
      {1, 1, true},       {130, 15, true},    {259, 29, true},    // inside the bar
      {130, 0, false},    {130, 30, false},   {130, 31, false},   // top row, first row under the bar, below
      {0, 15, false},     {260, 15, false},   {-1, 15, false},    // left edge, right edge, outside
      {130, -1, false},   {261, 15, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCaptionBarPress(c.x, c.y, width), c.drags) << "x=" << c.x << " y=" << c.y;
  }
}

// A borderless dialog whose only content is the panel, as both dialogs are built.
struct DialogWithPanel {
  // Frameless, so the panel's own handling is the only thing that can move the dialog.
  QDialog dialog{nullptr, Qt::Dialog | Qt::FramelessWindowHint};
  // Parented to the dialog, which deletes it.
  CaptionPanel* panel = new CaptionPanel(QStringLiteral("정보"), &dialog);
  int systemMoves = 0;

  explicit DialogWithPanel(bool systemMoveWorks) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    dialog.setFixedSize(300, 200);
    dialog.move(100, 100);
    // The hook captures this to reach systemMoves, so the struct must stay where it was built and
    // not be copied.
    panel->startSystemMove = [this, systemMoveWorks](QWindow*) {
      ++systemMoves;
      return systemMoveWorks;
    };
    dialog.show();
    // The dialog must be exposed before mapToGlobal and window moves give real screen positions.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
};

TEST(CaptionBar, PressInTheBarHandsTheMoveToTheWindowSystemWithAnyButton) {
  DialogWithPanel d(true);
  QTest::mousePress(d.panel, Qt::LeftButton, {}, QPoint(50, 10));
  QTest::mouseRelease(d.panel, Qt::LeftButton, {}, QPoint(50, 10));
  QTest::mousePress(d.panel, Qt::RightButton, {}, QPoint(50, 10));
  QTest::mouseRelease(d.panel, Qt::RightButton, {}, QPoint(50, 10));
  // A left and a right press each reach the hook once, hence 2.
  EXPECT_EQ(d.systemMoves, 2);

  // Presses on the top row, at y 30 under the bar and deep in the panel are all outside the bar,
  // so the count stays at 2.
  QTest::mousePress(d.panel, Qt::LeftButton, {}, QPoint(50, 0));
  QTest::mousePress(d.panel, Qt::LeftButton, {}, QPoint(50, 30));
  QTest::mousePress(d.panel, Qt::LeftButton, {}, QPoint(50, 120));
  EXPECT_EQ(d.systemMoves, 2);
}

TEST(CaptionBar, WithoutSystemMoveTheDialogFollowsTheMouseUntilRelease) {
  DialogWithPanel d(false);
  const QPoint start = d.dialog.pos();
  // Pressing at (50, 10) and moving to (90, 30) is an offset of (40, 20), which the dialog
  // position must follow exactly.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 10), d.panel->mapToGlobal(QPointF(50, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.panel, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(90, 30), d.panel->mapToGlobal(QPointF(90, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(d.panel, &move);
  EXPECT_EQ(d.dialog.pos(), start + QPoint(40, 20));

  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(90, 30), d.panel->mapToGlobal(QPointF(90, 30)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(d.panel, &release);
  const QPoint dropped = d.dialog.pos();
  // After the release, a plain move must leave the dialog where it was dropped.
  QMouseEvent after(QEvent::MouseMove, QPointF(10, 100), d.panel->mapToGlobal(QPointF(10, 100)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(d.panel, &after);
  EXPECT_EQ(d.dialog.pos(), dropped);
}

TEST(CaptionBar, PressBelowTheBarDoesNotMoveTheDialog) {
  DialogWithPanel d(false);
  const QPoint start = d.dialog.pos();
  // (0, 10) lies on the left edge, which the bounds test also excludes.
  for (const QPointF at : {QPointF(50, 0), QPointF(50, 30), QPointF(0, 10)}) {
    QMouseEvent press(QEvent::MouseButtonPress, at, d.panel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(d.panel, &press);
    QMouseEvent move(QEvent::MouseMove, at + QPointF(40, 40), d.panel->mapToGlobal(at + QPointF(40, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.panel, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at, d.panel->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(d.panel, &release);
    EXPECT_EQ(d.dialog.pos(), start) << "press at " << at.x() << "," << at.y();
  }
}

}  // namespace
}  // namespace app
