#pragma once
// Date-times as the program keeps them: a real number of days since 1899-12-30 whose fraction is the
// time of day. Texts are pinned to the Korean Windows defaults (time separator ':').

#include <QString>

#include <optional>
#include <string_view>

namespace text {

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Fails (nullopt) when a part is out of range (year 1 to 9999).
std::optional<double> EncodeDateTime(const DateParts& parts);

// The fraction is rounded to whole milliseconds first, so 43241.416666666664 is 10:00:00.
// Gives nullopt for a value outside years 1 to 9999 or not finite.
std::optional<DateParts> DecodeDateTime(double dateTime);

// "HH:NN:SS": the time of day, two digits each; fractions of a second are dropped.
QString FormatTime(double dateTime);
// "YYYY년 MM월 DD일".
QString FormatDateKorean(double dateTime);
// The cover's form "YYYY년      MM월     DD일" (six blanks after the year, five after the month).
QString FormatDateCover(double dateTime);

// The date and time of a measurement file, joined by one blank: year-month-day with '-', '/' or '.'
// (the same separator twice), a four-digit year, then H:MM or H:MM:SS with an optional fraction of a
// second. Anything else, or a part out of range, gives nullopt.
std::optional<double> ParseMeasurementDateTime(std::string_view text);

// The current date and time of the machine's clock, as a date-time.
double Now();

}  // namespace text
