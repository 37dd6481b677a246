// The start-up picture and the boxes that may come up while it is shown.
#include "main/splash.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSplashScreen>

namespace {

QPointer<QSplashScreen> ShownSplash() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* splash = qobject_cast<QSplashScreen*>(w); splash && splash->isVisible()) return splash;
  }
  return nullptr;
}

TEST(SplashTest, GoesAtOnceWhenABoxThatNeedsTheUserShows) {
  app::ShowSplash();
  const QPointer<QSplashScreen> splash = ShownSplash();
  ASSERT_NE(splash, nullptr);

  // A window of its own, such as the main window, leaves the picture up.
  QWidget window;
  window.show();
  QApplication::processEvents();
  EXPECT_TRUE(splash && splash->isVisible());

  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::processEvents();
  EXPECT_TRUE(!splash || !splash->isVisible());
  EXPECT_TRUE(box.isVisible());
}

}  // namespace
