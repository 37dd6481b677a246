#pragma once
// The tabbed command bar. Qt's tab bar cannot refuse a change, so every way of switching pages (a
// click on a tab, the keyboard, the program itself) goes through RequestPage, which asks the
// changing handler first and switches only when it allows.

#include <QTabBar>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;

namespace app {

class GuardedTabBar : public QTabBar {
  Q_OBJECT
 public:
  using QTabBar::QTabBar;
  std::function<void(int)> requestPage;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

class ToolBarPager : public QWidget {
  Q_OBJECT
 public:
  explicit ToolBarPager(QWidget* parent = nullptr);

  // Adds a page tab with its own row of commands; returns the row's layout.
  QHBoxLayout* AddPage(const QString& caption);
  // The buttons beside the tabs, reachable from every page.
  QHBoxLayout* BarCommands() const { return barCommands_; }

  int ActivePageIndex() const;
  // Runs the changing handler (page being left, page being entered, allow flag) and switches only
  // when it leaves the flag true. Nothing happens when `index` is already active.
  void RequestPage(int index);

  void SetCaption(const QString& caption);
  QString Caption() const;

  // The data state lives with the pager: the data-loaded flag and the current data path.
  int Tag = 0;
  QString Hint;

  std::function<void(int from, int to, bool& allow)> onChanging;

  GuardedTabBar* Tabs() const { return tabs_; }

 private:
  GuardedTabBar* tabs_;
  QStackedWidget* commands_;
  QHBoxLayout* barCommands_;
  QLabel* caption_;
};

}  // namespace app
