#include "data/grid_number.h"

#include "platform/text/number_format.h"

#include <array>
#include <string>

namespace data {
namespace {

constexpr long long kMaxUnitDigits = 17;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The significant digits of a number text and where its decimal point falls among them.
struct Digits {
  std::array<char, kMaxUnitDigits + 1> kept{};  // the leading ones; later ones never reach the units
  long long count = 0;                          // all of them, leading zeros dropped
  long long point = 0;                          // digits before the decimal point (may be negative)
  bool negative = false;
};

// Reads the number form that text::StrToFloat accepts: blanks around it, an optional sign, digits
// with at most one decimal point (at least one digit), an optional exponent. False for anything else.
bool Scan(QStringView text, Digits& d) {
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  qsizetype i = b;
  if (i < e && (text[i] == u'+' || text[i] == u'-')) {
    d.negative = text[i] == u'-';
    ++i;
  }
  bool anyDigit = false;
  bool afterPoint = false;
  for (; i < e; ++i) {
    const char16_t c = text[i].unicode();
    if (IsDigit(c)) {
      anyDigit = true;
      if (d.count == 0 && c == u'0') {
        if (afterPoint) --d.point;
        continue;
      }
      if (d.count < static_cast<long long>(d.kept.size()))
        d.kept[static_cast<std::size_t>(d.count)] = static_cast<char>(c);
      ++d.count;
      if (!afterPoint) ++d.point;
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (i == e) return true;
  if (text[i] != u'e' && text[i] != u'E') return false;
  ++i;
  bool expNegative = false;
  if (i < e && (text[i] == u'+' || text[i] == u'-')) {
    expNegative = text[i] == u'-';
    ++i;
  }
  if (i == e) return false;
  long long exponent = 0;
  for (; i < e; ++i) {
    if (!IsDigit(text[i].unicode())) return false;
    exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 1000000LL);
  }
  d.point += expNegative ? -exponent : exponent;
  return true;
}

}  // namespace

GridNumber ReadGridNumber(QStringView text, int decimals) {
  Digits d;
  if (!Scan(text, d)) {
    text::StrToFloat(text);  // throws its own error for the text
    throw text::ConvertError("'" + text.toString().toStdString() + "' is not a valid floating point value");
  }

  // The digits that stay in front of the cut are the units; the first digit behind it rounds them.
  const long long cut = d.point + decimals;
  GridNumber out;
  if (cut > kMaxUnitDigits) {
    out.value = text::StrToFloat(text);  // throws for a number beyond the double range
    return out;
  }
  const auto digit = [&](long long k) { return k < d.count ? d.kept[static_cast<std::size_t>(k)] - '0' : 0; };
  std::int64_t units = 0;
  for (long long k = 0; k < cut; ++k) units = units * 10 + digit(k);
  if (cut >= 0 && digit(cut) >= 5) ++units;
  if (d.negative) units = -units;
  out.units = units;
  std::int64_t scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  out.value = static_cast<double>(units) / static_cast<double>(scale);
  return out;
}

}  // namespace data
