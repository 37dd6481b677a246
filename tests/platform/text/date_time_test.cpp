/*
 * Checks the day-count date values: days counted from 1899-12-30 with the time of day as the
 * fraction, printed after rounding to whole milliseconds, parsed from the survey file's date
 * field, and refused outside the calendar.
 */
#include "platform/text/date_time.h"

#include <gtest/gtest.h>

#include <string>

using namespace text;

TEST(DateTime, EncodesDaysSinceTheEpoch) {
  EXPECT_DOUBLE_EQ(*EncodeDateTime({1899, 12, 30}), 0.0);
  EXPECT_DOUBLE_EQ(*EncodeDateTime({1900, 1, 1}), 2.0);
  EXPECT_DOUBLE_EQ(*EncodeDateTime({2018, 5, 20, 10, 0, 0}), 43240.0 + 10.0 / 24.0);
  // Before the epoch the fraction still counts time forward from the day's start, so day -1 plus
  // six hours gives -1.25, not -0.75.
  EXPECT_DOUBLE_EQ(*EncodeDateTime({1899, 12, 29, 6, 0, 0}), -1.25);
  EXPECT_FALSE(EncodeDateTime({2019, 2, 29}));
  EXPECT_FALSE(EncodeDateTime({0, 1, 1}));
  EXPECT_FALSE(EncodeDateTime({10000, 1, 1}));
}

TEST(DateTime, TimeOfDayRoundsToMillisecondsFirst) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {43241.416666666664, "10:00:00"},
      {43241.0, "00:00:00"},
      {43241.99999999, "23:59:59"},   // 23:59:59.999: fractions of a second are dropped
      {43241.999999999999, "00:00:00"},  // rounds to the next midnight
      {-1.25, "06:00:00"},
  };
  // Each value is rounded to whole milliseconds first: 0.999999999999 of a day is 86399999.9999
  // ms, which becomes 86400000 ms and so wraps to 00:00:00.
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(DateTime, KoreanDateTexts) {
  const double d = *EncodeDateTime({2024, 3, 7, 23, 59, 0});
  EXPECT_EQ(FormatDateKorean(d), QStringLiteral("2024년 03월 07일"));
  EXPECT_EQ(FormatDateCover(d), QStringLiteral("2024년      03월     07일"));
  // Day 43241 is 2018-05-21, but this value rounds up to the next midnight, so the date printed is
  // the 22nd.
  EXPECT_EQ(FormatDateKorean(43241.999999999999), QStringLiteral("2018년 05월 22일"));
}

TEST(DateTime, MeasurementFileGrammar) {
  struct Case { std::string text; bool ok; double value; };
  const double base = *EncodeDateTime({2024, 3, 7});
  // Hours may have one digit but minutes and seconds need two, the date separators must match, and
  // a fraction of a second needs a digit and is cut to milliseconds: 30.9999 reads as 30.999, a
  // gap the 1e-9 day tolerance would catch.
  const Case cases[] = {
      {"2024-03-07 9:05", true, base + (9 * 60 + 5) / 1440.0},
      {"2024/3/7 09:05:30", true, base + (9 * 3600 + 5 * 60 + 30) / 86400.0},
      {"2024.03.07 23:59:59.5", true, base + (86399.5) / 86400.0},
      {"2024-03-07 9:05:30.9999", true, base + (9 * 3600 + 5 * 60 + 30.999) / 86400.0},
      {"1899/12/29 06:00:00.5", true, -1.25 - 0.5 / 86400.0},  // before the epoch: still 06:00:00.5
      {"2024-03-07 9:5", false, 0},
      {"24-03-07 9:05", false, 0},
      {"2024-03/07 9:05", false, 0},
      {"2024-13-07 9:05", false, 0},
      {"2024-02-30 9:05", false, 0},
      {"2024-03-07 24:00", false, 0},
      {"2024-03-07 9:60", false, 0},
      {"2024-03-07 9:05:60", false, 0},
      {"2024-03-07", false, 0},
      {"2024-03-07 ", false, 0},
      {"2024-03-07 9:05:", false, 0},
      {"2024-03-07 9:05:30.", false, 0},
      {"2024-03-07 9:05 x", false, 0},
      {"0000-01-01 0:00", false, 0},
      {"2024-03-07T9:05", false, 0},
  };
  for (const auto& c : cases) {
    const auto got = ParseMeasurementDateTime(c.text);
    EXPECT_EQ(got.has_value(), c.ok) << c.text;
    if (got && c.ok) {
      EXPECT_NEAR(*got, c.value, 1e-9) << c.text;
    }
  }
}

TEST(DateTime, DecodeRefusesValuesOutsideTheCalendar) {
  EXPECT_FALSE(DecodeDateTime(1e300));
  EXPECT_FALSE(DecodeDateTime(-700000.0));
  EXPECT_TRUE(DecodeDateTime(2958465.0));  // 9999-12-31
}
