/*
 * Tests of a date picker that shows only the date part of a stored date-time value yet keeps the
 * whole value: typing, emptying or picking from its calendar replaces the day and keeps the time
 * of day. PickerWindow shows an active window holding the picker and a second field, so that
 * leaving the picker gives it a real focus-out, which is when typed text is taken. Other tests
 * check that the calendar names months and weekdays in Korean whatever the default locale, and
 * when the exited signal fires.
 */
#include "main/date_picker.h"

#include "focus_support.h"
#include "qt_printers.h"
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {
namespace {

// The encoded value of midnight on the given day; the tests add a fraction of a day to it for the
// time of day, so 0.25 is six in the morning.
double Day(int y, int m, int d) { return *text::EncodeDateTime({y, m, d}); }

// A window with the picker and one other field to move the focus to.
struct PickerWindow {
  QWidget window;
  DatePicker* picker = new DatePicker(&window);
  QLineEdit* other = new QLineEdit(&window);
  PickerWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(picker);
    layout->addWidget(other);
    // The window must be shown and active, or setFocus gives no focus events and leaving the field
    // would commit nothing.
    EXPECT_TRUE(test::ShowActive(&window));
  }
  void Type(const QString& text) {
    picker->setFocus();
    // Selecting all first makes the typed text replace the whole field rather than add to it.
    picker->Edit()->selectAll();
    if (text.isEmpty()) {
      // keyClicks with an empty string sends no keys, so emptying is done with a Delete over the
      // selection.
      QTest::keyClick(picker->Edit(), Qt::Key_Delete);
    } else {
      QTest::keyClicks(picker->Edit(), text);
    }
  }
  // Moving the focus to the other field gives the picker the focus-out that takes its typed text.
  void LeaveField() { test::Leave(picker, other); }
};

TEST(DatePicker, ShowsTheDateAndKeepsTheWholeDateTime) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {Day(2018, 5, 21) + 23.5 / 24, "2018-05-21"},  // late evening stays on its day
      {Day(2023, 3, 15) + 0.999999999, "2023-03-16"},  // within half a millisecond of midnight shows the next day
      {Day(1999, 12, 31), "1999-12-31"},
      {0.0, ""},                                     // 0 empties the text
  };
  DatePicker picker;
  for (const Case& c : cases) {
    picker.SetDate(c.value);
    EXPECT_EQ(picker.Text(), QString::fromUtf8(c.text)) << c.value;
    // The exact comparison shows that rounding for display never alters the stored value.
    EXPECT_EQ(picker.Date(), c.value) << "the value reads back unchanged";
  }
}

TEST(DatePicker, EmptyTextReadsAsTheTimeOfDayAlone) {
  PickerWindow w;
  w.picker->SetDate(Day(2020, 7, 1) + 0.75);
  w.Type(QString());
  EXPECT_EQ(w.picker->Text(), QString());
  // Emptying the text drops the day at once, before the field is left, and keeps only the fraction
  // 0.75.
  EXPECT_DOUBLE_EQ(w.picker->Date(), 0.75);
  w.LeaveField();
  EXPECT_EQ(w.picker->Text(), QString());
  EXPECT_DOUBLE_EQ(w.picker->Date(), 0.75);

  // A date typed into the empty field takes the time of day back.
  w.Type(QStringLiteral("2021-02-03"));
  w.LeaveField();
  EXPECT_DOUBLE_EQ(w.picker->Date(), Day(2021, 2, 3) + 0.75);

  w.picker->SetDate(0.0);
  EXPECT_EQ(w.picker->Text(), QString());
  // Only the day is checked to be gone; whatever time of day remains may stay.
  EXPECT_LT(w.picker->Date(), 1.0);
}

TEST(DatePicker, TypedDateKeepsTheTimeOfDay) {
  struct Case {
    const char* typed;
    double expectedDay;
    const char* shown;
  };
  const Case cases[] = {
      {"2024-01-02", Day(2024, 1, 2), "2024-01-02"},
      {"2024.1.2", Day(2024, 1, 2), "2024-01-02"},
      {"2024/12/31", Day(2024, 12, 31), "2024-12-31"},
      {"2024-02-30", Day(2010, 10, 10), "2010-10-10"},  // no such day: the field keeps its date
      {"2024-1", Day(2010, 10, 10), "2010-10-10"},      // half typed
      {"garbage", Day(2010, 10, 10), "2010-10-10"},
  };
  for (const Case& c : cases) {
    // A fresh window for each case, so every case starts from 2010-10-10 at 0.25 of a day.
    PickerWindow w;
    w.picker->SetDate(Day(2010, 10, 10) + 0.25);
    w.Type(QString::fromUtf8(c.typed));
    w.LeaveField();
    EXPECT_EQ(w.picker->Text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_DOUBLE_EQ(w.picker->Date(), c.expectedDay + 0.25) << c.typed;
  }
}

TEST(DatePicker, DatePickedFromTheCalendarKeepsTheTimeOfDay) {
  PickerWindow w;
  w.picker->SetDate(Day(2010, 10, 10) + 0.5);
  w.picker->ShowCalendar();
  ASSERT_TRUE(w.picker->Calendar()->isVisible());
  EXPECT_EQ(w.picker->Calendar()->selectedDate(), QDate(2010, 10, 10));
  // Emitting the signal stands for a click on that day without placing the mouse over the calendar
  // grid.
  emit w.picker->Calendar()->clicked(QDate(2019, 4, 8));
  EXPECT_FALSE(w.picker->Calendar()->isVisible());
  EXPECT_EQ(w.picker->Text(), QStringLiteral("2019-04-08"));
  EXPECT_DOUBLE_EQ(w.picker->Date(), Day(2019, 4, 8) + 0.5);
}

TEST(DatePicker, TheCalendarNamesMonthsAndDaysInKoreanWhateverTheLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  PickerWindow w;
  w.picker->SetDate(Day(2010, 10, 10) + 0.5);
  w.picker->ShowCalendar();
  // Restored as soon as the calendar is built under English, so an early ASSERT return cannot
  // leave the default changed for later tests.
  QLocale::setDefault(saved);
  // The month button and the day table are found by the object names Qt gives the calendar's own
  // children.
  const auto* month = w.picker->Calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text(), QStringLiteral("10월"));
  const auto* days = w.picker->Calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  ASSERT_NE(days, nullptr);
  // Row 0 holds the names of the weekdays; the week starts on Sunday.
  QStringList names;
  for (int c = 0; c < days->model()->columnCount(); ++c) names << days->model()->index(0, c).data().toString();
  EXPECT_TRUE(names.contains(QStringLiteral("일"))) << names.join(u'|').toStdString();
  EXPECT_FALSE(names.contains(QStringLiteral("Sun"))) << names.join(u'|').toStdString();
}

TEST(DatePicker, PickingFromAnotherFieldsCalendarLeavesTheFieldBeingEdited) {
  PickerWindow w;
  auto* second = new DatePicker(&w.window);
  w.window.layout()->addWidget(second);
  // The window is already shown, so a widget added later has to be shown itself.
  second->show();
  QSignalSpy exits(w.picker, &DatePicker::exited);
  w.picker->setFocus();
  QApplication::processEvents();
  // The calendar pop-up takes the focus from the first picker, which must not count as leaving it.
  second->ShowCalendar();
  QApplication::processEvents();
  EXPECT_EQ(exits.count(), 0) << "opening a calendar is not leaving the field";
  emit second->Calendar()->clicked(QDate(2019, 4, 8));
  QApplication::processEvents();
  EXPECT_EQ(exits.count(), 1);
  // Picking a date puts the focus into the second picker's field, and only that leaves the first
  // field.
  EXPECT_TRUE(second->Edit()->hasFocus());
}

TEST(DatePicker, LeavingTheFieldSignalsEvenWithoutAChange) {
  PickerWindow w;
  QSignalSpy exits(w.picker, &DatePicker::exited);
  w.LeaveField();
  EXPECT_EQ(exits.count(), 1);

  // Opening a pop-up or switching windows does not leave the field.
  for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    // Focus-out events sent straight to the field, with reasons that the picker must not treat as
    // leaving.
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w.picker->Edit(), &out);
  }
  EXPECT_EQ(exits.count(), 1);
}

}  // namespace
}  // namespace app
