#include "fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace text {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

// A survey value such as 452134.1234: at most 15 digits, no exponent. The digits make an exact
// integer and the power of ten is exact, so one division rounds correctly (Clinger's fast path)
// and gives what from_chars gives, at a fraction of its cost. Anything else: nullopt.
std::optional<double> ExactShortDecimal(std::string_view s) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      if (++count > 15) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) return std::nullopt;
  return static_cast<double>(digits) / kPow10[decimals];
}

}  // namespace

void SplitBlanks(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && line[i] == ' ') ++i;
    if (i >= n) break;
    const std::size_t start = i;
    while (i < n && line[i] != ' ') ++i;
    out.push_back(line.substr(start, i - start));
  }
}

double ScanReal(std::string_view field) {
  std::size_t i = SkipSpace(field);
  const std::size_t start = i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;
  // The common case, a number that starts with a digit: from_chars reads the same leading part
  // (digits, point, exponent; it stops where this scanner would) in one pass. Out of range values
  // take the long way, which tells an overflow from an underflow.
  if (i < field.size() && IsDigit(field[i])) {
    if (const auto exact = ExactShortDecimal(field.substr(i))) return negative ? -*exact : *exact;
    double value = 0.0;
    const auto res =
        std::from_chars(field.data() + i, field.data() + field.size(), value, std::chars_format::general);
    if (res.ec == std::errc()) return negative ? -value : value;
  }
  bool anyDigit = false;
  bool seenNonZero = false;
  bool afterPoint = false;
  long long intDigits = 0;       // digits before the point, from the first non-zero one
  long long fracLeadZeros = 0;   // zeros after the point before the first non-zero digit
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (IsDigit(c)) {
      anyDigit = true;
      if (c != '0') seenNonZero = true;
      if (!afterPoint) {
        if (seenNonZero) ++intDigits;
      } else if (!seenNonZero) {
        ++fracLeadZeros;
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  // Decimal exponent of the leading digit: tells an overflow from an underflow below.
  const long long magnitude = intDigits > 0 ? intDigits - 1 : -(fracLeadZeros + 1);

  long long exponent = 0;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < field.size() && (field[j] == '+' || field[j] == '-')) {
      expNegative = field[j] == '-';
      ++j;
    }
    if (j < field.size() && IsDigit(field[j])) {
      while (j < field.size() && IsDigit(field[j])) {
        if (exponent < 100000) exponent = exponent * 10 + (field[j] - '0');
        ++j;
      }
      if (expNegative) exponent = -exponent;
      i = j;
    }
  }
  if (!seenNonZero) return negative ? -0.0 : 0.0;

  // from_chars takes no leading '+'; hand it the unsigned span and apply the sign ourselves.
  const std::string_view span = field.substr(mantissaStart, i - mantissaStart);
  double value = 0.0;
  const auto res = std::from_chars(span.data(), span.data() + span.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    if (magnitude + exponent > 0) {
      throw NumberRangeError("the number '" + std::string(field.substr(start, i - start)) +
                             "' is beyond the range of a real");
    }
    value = 0.0;  // underflow
  } else if (res.ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

std::int32_t ScanWhole(std::string_view field) {
  std::size_t i = SkipSpace(field);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  const std::size_t digitsStart = i;
  long long value = 0;
  bool overflow = false;
  for (; i < field.size() && IsDigit(field[i]); ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1) overflow = true;
    if (overflow) value = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 2;
  }
  if (i == digitsStart) return 0;
  if (negative) value = -value;
  if (overflow || value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    throw NumberRangeError("the whole number '" + std::string(field.substr(0, i)) +
                           "' is outside the 32-bit range");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace text
