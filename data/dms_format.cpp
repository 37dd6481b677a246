#include "data/dms_format.h"

#include "platform/text/fixed_digits.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace data {
namespace {

// Fixed notation as printf's "%.*f" gives it, but never with the machine locale's decimal separator.
std::string Fixed(double value, int decimals) { return text::FixedDigits(value, decimals); }

// Every character of the text is Latin-1 (the degree sign is U+00B0), so it is put together as bytes
// and converted once.
QString Compose(std::string_view degrees, std::string_view minutes, std::string_view seconds,
                std::string_view fraction) {
  char buf[512];
  std::size_t n = 0;
  const auto put = [&](std::string_view part) {
    part.copy(buf + n, std::min(part.size(), sizeof buf - n));
    n = std::min(n + part.size(), sizeof buf);
  };
  put(degrees);
  put("\xB0");
  put(minutes);
  put("'");
  put(seconds);
  put(".");
  put(fraction);
  put("\"");
  return QString::fromLatin1(buf, static_cast<qsizetype>(n));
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

  const bool zero = degrees == 0.0 && minutes == 0.0 && seconds == "0.0000";
  const std::string degreesText = (value < 0 && !zero ? "-" : "") + Fixed(degrees, 0);
  const std::string minutesText = (minutes < 10.0 ? "0" : "") + Fixed(minutes, 0);

  const std::size_t dot = seconds.find('.');
  const std::string_view s(seconds);
  return Compose(degreesText, minutesText, s.substr(0, dot), s.substr(dot + 1));
}

}  // namespace data
