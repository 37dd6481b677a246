/*
 * Converts between calendar parts and the program's real day counts. EncodeDateTime checks every
 * part, turns the date into a day number with DaysFromCivil, subtracts kEpochOffset so 1899-12-30
 * is day 0, and adds the time of day as a fraction of kMsPerDay. DecodeDateTime reverses this with
 * CivilFromDays, and the formatters print what it returns. ParseMeasurementDateTime only fills
 * DateParts from text and leaves all range checks to EncodeDateTime.
 */
#include "date_time.h"

#include <QDateTime>

#include <cmath>
#include <cstdint>

namespace text {
namespace {

// Milliseconds in a day; encoding and decoding both work to this resolution.
constexpr std::int64_t kMsPerDay = 86400000;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, since it indexes the table directly.
  return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts years from March so that a leap day falls at the end of the year; January and February
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: March 1 gives (0 + 2) / 5 + 0 = 0, and January 1 gives (153 *
  // 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The day number of 1899-12-30 on the same scale; subtracting it makes that date day 0.
const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

// Zero-padded to two digits; Four pads to four, so year 5 prints as "0005".
QString Two(int v) { return QString::number(v).rightJustified(2, u'0'); }
QString Four(int v) { return QString::number(v).rightJustified(4, u'0'); }

// Only ASCII digits within the length bounds pass, and `out` is left untouched on failure; at most
// four digits are read here, so `v` cannot overflow.
bool Digits(std::string_view s, std::size_t minLen, std::size_t maxLen, int& out) {
  if (s.size() < minLen || s.size() > maxLen) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::optional<double> EncodeDateTime(const DateParts& p) {
  // Short-circuit order matters: the month is checked before DaysInMonth indexes its table with
  // it.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 ||
      p.second < 0 || p.second > 59 || p.millisecond < 0 || p.millisecond > 999) {
    return std::nullopt;
  }
  const double days = static_cast<double>(DaysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                        static_cast<unsigned>(p.day)) -
                                          kEpochOffset);
  const double time =
      (((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond) / static_cast<double>(kMsPerDay);
  // Before the epoch the time of day still counts forwards from midnight: -1.25 is 1899-12-29 06:00.
  return days < 0 ? days - time : days + time;
}

std::optional<DateParts> DecodeDateTime(double dateTime) {
  // The bound keeps the product with kMsPerDay far inside 64 bits; any value that large would fall
  // outside years 1 to 9999 anyway.
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) return std::nullopt;
  // Round the whole value to milliseconds once, then split it; the time of day keeps its sign rule.
  const std::int64_t total = std::llround(std::fabs(dateTime) * static_cast<double>(kMsPerDay));
  std::int64_t days = total / kMsPerDay;
  const std::int64_t ms = total % kMsPerDay;
  // Only the day count takes the sign, and the milliseconds stay positive: -1.25 gives 108000000
  // ms, so days is -1 and ms is 21600000, which is 06:00.
  if (dateTime < 0) days = -days;
  DateParts p;
  CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
  if (p.year < 1 || p.year > 9999) return std::nullopt;
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

QString FormatTime(double dateTime) {
  const auto p = DecodeDateTime(dateTime);
  // A value that cannot be decoded prints as midnight, whereas the date formatters return an empty
  // text.
  if (!p) return QStringLiteral("00:00:00");
  // Built in place: the observation grid formats two times for every row of a big survey.
  const char16_t text[8] = {
      static_cast<char16_t>(u'0' + p->hour / 10),   static_cast<char16_t>(u'0' + p->hour % 10),   u':',
      static_cast<char16_t>(u'0' + p->minute / 10), static_cast<char16_t>(u'0' + p->minute % 10), u':',
      static_cast<char16_t>(u'0' + p->second / 10), static_cast<char16_t>(u'0' + p->second % 10)};
  return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString FormatDateKorean(double dateTime) {
  const auto p = DecodeDateTime(dateTime);
  if (!p) return QString();
  return Four(p->year) + QStringLiteral("년 ") + Two(p->month) + QStringLiteral("월 ") + Two(p->day) +
         QStringLiteral("일");
}

QString FormatDateCover(double dateTime) {
  const auto p = DecodeDateTime(dateTime);
  if (!p) return QString();
  return Four(p->year) + QStringLiteral("년      ") + Two(p->month) + QStringLiteral("월     ") + Two(p->day) +
         QStringLiteral("일");
}

std::optional<double> ParseMeasurementDateTime(std::string_view s) {
  // The first blank splits date from time; any further blank stays in the time part and fails
  // Digits.
  const std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view date = s.substr(0, blank);
  const std::string_view time = s.substr(blank + 1);

  if (date.size() < 8) return std::nullopt;
  // The separator must sit at index 4, which forces a four-character year.
  const char sep = date[4];
  if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
  // "2023-5-7" passes: sep2 is 6, the month is "5" and the day is "7".
  const std::size_t sep2 = date.find(sep, 5);
  if (sep2 == std::string_view::npos) return std::nullopt;
  DateParts p;
  if (!Digits(date.substr(0, 4), 4, 4, p.year) || !Digits(date.substr(5, sep2 - 5), 1, 2, p.month) ||
      !Digits(date.substr(sep2 + 1), 1, 2, p.day)) {
    return std::nullopt;
  }

  const std::size_t c1 = time.find(':');
  if (c1 == std::string_view::npos || !Digits(time.substr(0, c1), 1, 2, p.hour)) return std::nullopt;
  std::string_view rest = time.substr(c1 + 1);
  const std::size_t c2 = rest.find(':');
  // The hour may have one digit, but minutes and seconds need exactly two.
  if (!Digits(rest.substr(0, c2 == std::string_view::npos ? rest.size() : c2), 2, 2, p.minute)) {
    return std::nullopt;
  }
  double fraction = 0.0;
  if (c2 != std::string_view::npos) {
    std::string_view sec = rest.substr(c2 + 1);
    const std::size_t dot = sec.find('.');
    if (!Digits(sec.substr(0, dot == std::string_view::npos ? sec.size() : dot), 2, 2, p.second)) {
      return std::nullopt;
    }
    if (dot != std::string_view::npos) {
      const std::string_view frac = sec.substr(dot + 1);
      if (frac.empty() || frac.size() > 9) return std::nullopt;
      double scale = 0.1;
      for (char c : frac) {
        if (c < '0' || c > '9') return std::nullopt;
        fraction += (c - '0') * scale;
        scale /= 10.0;
      }
    }
  }
  // The fraction of a second is kept to the millisecond, the resolution of every date-time here. It
  // goes in with the other parts, since before the epoch the time of day counts the other way.
  p.millisecond = static_cast<int>(std::floor(fraction * 1000.0 + 1e-9));
  return EncodeDateTime(p);
}

double Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  // If the clock's parts fail to encode, the result is 0, which is 1899-12-30 at midnight.
  return EncodeDateTime({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()}).value_or(0.0);
}

}  // namespace text
