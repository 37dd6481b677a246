/*
 * Keeps a line edit and its drop button in step with value_ (the full date-time) and shown_ (its
 * date text). Typed text becomes the value only in Commit, on Return or when focus leaves for
 * another control. Date() reads the edit's current text live and changes nothing. The calendar
 * pop-up is created on first use and opens at the field's day or at today. A click or activation
 * in it writes that day while keeping the old time of day.
 */
#include "main/date_picker.h"

#include "platform/text/date_time.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>

namespace app {

QString PickerText(double dateTime) {
  // 0 stands for no date, so SetDate(0) shows an empty field.
  if (dateTime == 0.0) return {};
  const auto parts = text::DecodeDateTime(dateTime);
  if (!parts) return {};
  // The year is zero-padded to four digits, and the month and day to two.
  return QStringLiteral("%1-%2-%3")
      .arg(parts->year, 4, 10, QChar(u'0'))
      .arg(parts->month, 2, 10, QChar(u'0'))
      .arg(parts->day, 2, 10, QChar(u'0'));
}

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  button_->setText(QStringLiteral("▼"));
  button_->setFocusPolicy(Qt::NoFocus);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::returnPressed, this, &DatePicker::Commit);
  connect(button_, &QToolButton::clicked, this, &DatePicker::ShowCalendar);
}

// The absolute value keeps a negative value's fraction positive: −1.25 truncates to −1, giving
// 0.25.
double DatePicker::TimeOfDay() const { return std::abs(value_ - std::trunc(value_)); }

std::optional<double> DatePicker::ParseText(const QString& text) const {
  // Year, month and day in the order the field shows them; '.', '/' and '-' all separate.
  static const QRegularExpression pattern(QStringLiteral(R"(^(\d{4})\s*[-./]\s*(\d{1,2})\s*[-./]\s*(\d{1,2})\.?$)"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  text::DateParts parts;
  parts.year = match.captured(1).toInt();
  parts.month = match.captured(2).toInt();
  parts.day = match.captured(3).toInt();
  return text::EncodeDateTime(parts);
}

double DatePicker::Date() const {
  const QString typed = edit_->text().trimmed();
  // The text is unchanged. An emptied field still holds value_ for its time of day, so 123.5
  // emptied reads as 0.5.
  if (typed == shown_) return shown_.isEmpty() ? TimeOfDay() : value_;
  if (typed.isEmpty()) return TimeOfDay();
  // A newly typed day replaces the whole days and keeps the fraction of value_.
  if (const auto day = ParseText(typed)) return *day + TimeOfDay();
  // A half-typed date reads as what the field held before it.
  return shown_.isEmpty() ? TimeOfDay() : value_;
}

void DatePicker::SetDate(double dateTime) {
  value_ = dateTime;
  shown_ = PickerText(dateTime);
  edit_->setText(shown_);
}

QString DatePicker::Text() const { return edit_->text(); }

void DatePicker::Commit() {
  const QString typed = edit_->text().trimmed();
  if (typed == shown_) {
    // The trimmed text equals shown_, so writing shown_ back only drops surrounding spaces.
    edit_->setText(shown_);
    return;
  }
  if (typed.isEmpty()) {
    // value_ is kept so its time of day survives; Date then returns that fraction alone.
    shown_.clear();
  } else if (const auto day = ParseText(typed)) {
    value_ = *day + TimeOfDay();
    // Re-formatting rewrites any accepted spelling, such as dots or a one-digit month, in the
    // field's own form. Text that does not parse changes nothing and is replaced by shown_.
    shown_ = PickerText(value_);
  }
  edit_->setText(shown_);
}

void DatePicker::PickDate(QDate date) {
  text::DateParts parts;
  parts.year = date.year();
  parts.month = date.month();
  parts.day = date.day();
  // A day that cannot be encoded leaves value and text unchanged, but the calendar still closes.
  if (const auto day = text::EncodeDateTime(parts)) {
    value_ = *day + TimeOfDay();
    shown_ = PickerText(value_);
    edit_->setText(shown_);
  }
  if (calendar_) calendar_->hide();
  // Not a pop-up reason: when another field had the focus, the user has left it for this one.
  edit_->setFocus(Qt::OtherFocusReason);
}

QCalendarWidget* DatePicker::Calendar() {
  if (!calendar_) {
    calendar_ = new QCalendarWidget(this);
    // As a pop-up it is a top-level window, which Qt closes on a click outside it.
    calendar_->setWindowFlags(Qt::Popup);
    // Month and weekday names are the locale's, not the translation's: Korean like every other text.
    calendar_->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar_->setGridVisible(true);
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::PickDate);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::PickDate);
  }
  return calendar_;
}

void DatePicker::ShowCalendar() {
  QCalendarWidget* calendar = Calendar();
  QDate shownDate = QDate::currentDate();
  const double now = Date();
  // A value below 1 holds no day, only a time of day, so the calendar opens on today.
  if (now >= 1.0) {
    if (const auto parts = text::DecodeDateTime(now)) shownDate = QDate(parts->year, parts->month, parts->day);
  }
  calendar->setSelectedDate(shownDate);
  calendar->adjustSize();
  // A pop-up is top level, so the position under the field is mapped to global coordinates.
  calendar->move(mapToGlobal(QPoint(0, height())));
  calendar->show();
  calendar->setFocus(Qt::PopupFocusReason);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A pop-up (the calendar, a context menu) or a switch to another window is not leaving the field.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      Commit();
      // Commit runs before the signal, so a handler that reads Date sees the committed value.
      emit exited();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
