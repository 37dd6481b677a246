#pragma once
// Moving the keyboard focus between the fields of a shown window, as the user does with the mouse
// or the Tab key: the field left gets a real focus-out.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace app::test {

inline bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

// Puts the focus into `from`, then moves it to `to`.
inline void Leave(QWidget* from, QWidget* to) {
  from->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  to->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
}

}  // namespace app::test
