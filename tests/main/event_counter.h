#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace main_tests {

// Counts the events of one type that reach a widget (paints, hides, ...), without handling them.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget* watched, QEvent::Type type) : type_(type) { watched->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count;
    return false;
  }

 private:
  QEvent::Type type_;
};

}  // namespace main_tests
