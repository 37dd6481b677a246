#include "data/grid_number.h"

#include "platform/text/number_format.h"

#include <algorithm>
#include <string>

namespace data {
namespace {

constexpr std::size_t kMaxUnitDigits = 17;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

GridNumber ReadGridNumber(QStringView text, int decimals) {
  GridNumber out;
  // The conversion decides what is a number; the digits below are then known to be well formed.
  out.value = text::StrToFloat(text);

  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (text[i] == u'+' || text[i] == u'-') {
    negative = text[i] == u'-';
    ++i;
  }
  std::string digits;   // integer and fraction digits, leading zeros dropped
  long long point = 0;  // digits of `digits` before the decimal point
  bool afterPoint = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (IsDigit(c)) {
      if (digits.empty() && c == u'0') {
        if (afterPoint) --point;
        continue;
      }
      digits.push_back(static_cast<char>(c));
      if (!afterPoint) ++point;
    } else if (c == u'.') {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      expNegative = text[i] == u'-';
      ++i;
    }
    long long exponent = 0;
    for (; i < text.size() && IsDigit(text[i].unicode()); ++i) {
      exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 1000000LL);
    }
    point += expNegative ? -exponent : exponent;
  }

  // The digits that stay in front of the cut are the units; the first digit behind it rounds them.
  const long long cut = point + decimals;
  if (cut > static_cast<long long>(kMaxUnitDigits)) return out;
  std::int64_t units = 0;
  for (long long k = 0; k < cut; ++k) {
    const char d = k < static_cast<long long>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0';
    units = units * 10 + (d - '0');
  }
  if (cut >= 0 && cut < static_cast<long long>(digits.size()) && digits[static_cast<std::size_t>(cut)] >= '5') {
    ++units;
  }
  out.units = negative ? -units : units;
  return out;
}

}  // namespace data
