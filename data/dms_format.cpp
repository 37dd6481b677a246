#include "data/dms_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace data {
namespace {

// Fixed notation with `decimals` decimals, rounded from the exact value of the double; unlike printf
// it never takes the machine locale's decimal separator.
std::string Fixed(double value, int decimals) {
  char buf[512];  // a double's integer part has at most 309 digits
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

QString Compose(std::string_view degrees, std::string_view minutes, std::string_view seconds,
                std::string_view fraction) {
  QString out;
  out.reserve(static_cast<qsizetype>(degrees.size() + minutes.size() + seconds.size() + fraction.size() + 4));
  out += QLatin1StringView(degrees.data(), static_cast<qsizetype>(degrees.size()));
  out += QChar(0x00B0);
  out += QLatin1StringView(minutes.data(), static_cast<qsizetype>(minutes.size()));
  out += QChar(u'\'');
  out += QLatin1StringView(seconds.data(), static_cast<qsizetype>(seconds.size()));
  out += QChar(u'.');
  out += QLatin1StringView(fraction.data(), static_cast<qsizetype>(fraction.size()));
  out += QChar(u'"');
  return out;
}

}  // namespace

QString FormatDms(bool flag, double value) {
  if (!std::isfinite(value)) return QString();

  if (!flag) {
    const std::string t = Fixed(value, 9);
    const std::size_t dot = t.find('.');
    const std::string_view s(t);
    return Compose(s.substr(0, dot), s.substr(dot + 1, 2), s.substr(dot + 3, 2), s.substr(dot + 5, 5));
  }

  // Degrees, minutes and seconds all come from one truncation of the packed value, so a value just
  // below a whole minute cannot show the next minute together with 60 seconds.
  const double packed = std::fabs(value) * 100.0;
  double wholeMinutes = std::trunc(packed);
  std::string seconds = Fixed((packed - wholeMinutes) * 60.0, 4);
  bool carried = false;
  if (seconds.starts_with("60")) {
    seconds = "0.0000";
    wholeMinutes += 1.0;
    carried = true;
  }
  double degrees = std::floor(wholeMinutes / 100.0);
  double minutes = wholeMinutes - degrees * 100.0;
  if (carried && minutes == 60.0) {
    minutes = 0.0;
    degrees += 1.0;
  }

  std::string degreesText = Fixed(degrees, 0);
  const std::string minutesText = Fixed(minutes, 0);
  const bool zero = degrees == 0.0 && minutes == 0.0 && seconds == "0.0000";
  if (value < 0 && !zero) degreesText.insert(degreesText.begin(), '-');

  const std::size_t dot = seconds.find('.');
  const std::string_view s(seconds);
  return Compose(degreesText, minutesText.size() < 2 ? "0" + minutesText : minutesText, s.substr(0, dot),
                 s.substr(dot + 1));
}

}  // namespace data
