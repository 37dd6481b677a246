#pragma once
// A date field that holds a full date-time (days since 1899-12-30, the fraction the time of day) and
// shows only its date. The time of day survives every change of the date, whether typed or picked
// from the calendar. Setting 0 empties the text; a field with empty text reads as its time of day
// alone, a value below 1.

#include <QDate>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace app {

class DatePicker : public QWidget {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent = nullptr);

  double Date() const;
  void SetDate(double dateTime);

  QString Text() const;
  QLineEdit* Edit() const { return edit_; }
  QToolButton* CalendarButton() const { return button_; }

  // The calendar pop-up, created on first use.
  QCalendarWidget* Calendar();
  void ShowCalendar();

 signals:
  // Focus left the field for another control of the window (not for a pop-up or another window).
  void exited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Commit();
  void PickDate(QDate date);
  double TimeOfDay() const;
  std::optional<double> ParseText(const QString& text) const;

  QLineEdit* edit_;
  QToolButton* button_;
  QCalendarWidget* calendar_ = nullptr;
  double value_ = 0.0;  // the last date-time set, picked or typed
  QString shown_;       // the text that belongs to value_ ("" once emptied)
};

// "yyyy-MM-dd" of a date-time, empty for 0 and for a value outside years 1 to 9999.
QString PickerText(double dateTime);

}  // namespace app
