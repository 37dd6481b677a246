/*
 * Puts a tab bar, a caption and shared buttons above a stack of command rows; AddPage adds a tab
 * and a stack page together, so tab i shows row i. GuardedTabBar sends clicks and arrow keys to
 * RequestPage, which asks onChanging before it moves both.
 */
#include "main/tool_bar_pager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace app {

void GuardedTabBar::mousePressEvent(QMouseEvent* event) {
  // QTabBar's own handler is never called, so a press cannot switch the tab without asking
  // RequestPage.
  if (event->button() != Qt::LeftButton) return;
  const int index = tabAt(event->position().toPoint());
  if (index >= 0 && requestPage) requestPage(index);
}

void GuardedTabBar::keyPressEvent(QKeyEvent* event) {
  int target = -1;
  if (event->key() == Qt::Key_Left) target = currentIndex() - 1;
  if (event->key() == Qt::Key_Right) target = currentIndex() + 1;
  if (target >= 0 && target < count() && requestPage) {
    requestPage(target);
    return;
  }
  // Other keys, and arrows past the first or last tab, go to the parent unhandled.
  event->ignore();
}

// The wheel would switch tabs without asking, so it is passed on.
void GuardedTabBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

ToolBarPager::ToolBarPager(QWidget* parent) : QWidget(parent) {
  setFixedHeight(112);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 2, 4, 2);
  outer->setSpacing(2);

  auto* top = new QHBoxLayout;
  tabs_ = new GuardedTabBar(this);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->requestPage = [this](int index) { RequestPage(index); };
  top->addWidget(tabs_);
  top->addStretch(1);
  caption_ = new QLabel(QStringLiteral("-"), this);
  caption_->setObjectName(QStringLiteral("pagerCaption"));
  top->addWidget(caption_);
  top->addStretch(1);
  barCommands_ = new QHBoxLayout;
  top->addLayout(barCommands_);
  outer->addLayout(top);

  commands_ = new QStackedWidget(this);
  outer->addWidget(commands_, 1);
}

QHBoxLayout* ToolBarPager::AddPage(const QString& caption) {
  tabs_->addTab(caption);
  auto* page = new QWidget(commands_);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  commands_->addWidget(page);
  return row;
}

int ToolBarPager::ActivePageIndex() const { return tabs_->currentIndex(); }

void ToolBarPager::RequestPage(int index) {
  // Out-of-range and same-tab requests return before onChanging, so the handler is asked only
  // about real changes.
  if (index < 0 || index >= tabs_->count() || index == tabs_->currentIndex()) return;
  bool allow = true;
  if (onChanging) onChanging(tabs_->currentIndex(), index, allow);
  if (!allow) return;
  // The tab bar and the stack move together to stay at the same index.
  tabs_->setCurrentIndex(index);
  commands_->setCurrentIndex(index);
}

void ToolBarPager::SetCaption(const QString& caption) { caption_->setText(caption); }

QString ToolBarPager::Caption() const { return caption_->text(); }

}  // namespace app
