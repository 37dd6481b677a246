#include "number_format.h"

#include "platform/text/fields.h"
#include "platform/text/fixed_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace text {
namespace {

std::string ToFixed(double magnitude, int decimals) {
  // The exact value of the double, rounded correctly (ties to even), in the "C" form.
  return FixedDigits(magnitude, decimals);
}

// Adds one unit of the last digit to a text of digits and at most one '.'.
void IncrementLastDigit(std::string& s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] != '9') {
      ++s[i];
      return;
    }
    s[i] = '0';
  }
  s.insert(s.begin(), '1');
}

}  // namespace

std::string FormatFixedAscii(double value, int decimals) {
  decimals = std::clamp(decimals, 0, static_cast<int>(NumberFormats.size()) - 1);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);

  std::string out;
  // A tie in the decimal after the last shown one can only happen when that decimal ends the exact
  // expansion, i.e. when magnitude * 2^(decimals+1) is a whole number; then the longer text is exact.
  const double scaled = std::ldexp(magnitude, decimals + 1);
  bool tie = false;
  if (std::isfinite(scaled) && scaled == std::floor(scaled)) {
    std::string exact = ToFixed(magnitude, decimals + 1);
    if (!exact.empty() && exact.back() == '5') {
      tie = true;
      exact.pop_back();
      if (!exact.empty() && exact.back() == '.') exact.pop_back();
      IncrementLastDigit(exact);
      out = std::move(exact);
    }
  }
  if (!tie) out = ToFixed(magnitude, decimals);

  const bool allZero = std::all_of(out.begin(), out.end(), [](char c) { return c == '0' || c == '.'; });
  if (negative && !allZero) out.insert(out.begin(), '-');
  return out;
}

QString FormatFixed(double value, int decimals) {
  return QString::fromLatin1(FormatFixedAscii(value, decimals));
}

double StrToFloat(QStringView text) {
  const auto fail = [&]() -> ConvertError {
    return ConvertError("'" + text.toString().toStdString() + "' is not a valid floating point value");
  };
  qsizetype b = 0;
  qsizetype e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  if (b == e) throw fail();
  std::string ascii;
  ascii.reserve(static_cast<std::size_t>(e - b));
  for (qsizetype i = b; i < e; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) throw fail();
    ascii.push_back(static_cast<char>(c));
  }
  std::size_t i = 0;
  bool negative = false;
  if (ascii[i] == '+' || ascii[i] == '-') {
    negative = ascii[i] == '-';
    ++i;
  }
  // Only digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex.
  bool digit = false;
  bool point = false;
  std::size_t k = i;
  for (; k < ascii.size(); ++k) {
    const char c = ascii[k];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) throw fail();
  if (k < ascii.size()) {
    if (ascii[k] != 'e' && ascii[k] != 'E') throw fail();
    std::size_t j = k + 1;
    if (j < ascii.size() && (ascii[j] == '+' || ascii[j] == '-')) ++j;
    if (j >= ascii.size()) throw fail();
    for (; j < ascii.size(); ++j) {
      if (ascii[j] < '0' || ascii[j] > '9') throw fail();
    }
  }
  // The span is now known to be a plain decimal number; the lenient scanner reads it and tells an
  // overflow (refused) from an underflow (0).
  double value = 0.0;
  try {
    value = ScanReal(std::string_view(ascii).substr(i));
  } catch (const NumberRangeError&) {
    throw fail();
  }
  return negative ? -value : value;
}

}  // namespace text
