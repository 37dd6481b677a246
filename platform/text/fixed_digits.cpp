#include "fixed_digits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace text {
namespace {

constexpr std::uint64_t kPow5[] = {1, 5, 25, 125, 625};
constexpr int kFastDecimals = 4;
// value * 10^4 stays below 2^63 and every integer of this size is exact in the mantissa.
constexpr double kFastLimit = 1e14;

std::string Slow(double value, int decimals) {
  char buf[400];  // a double's integer part has at most 309 digits
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ec == std::errc() ? res.ptr : buf);
}

}  // namespace

std::string FixedDigits(double value, int decimals) {
  const double magnitude = std::fabs(value);
  if (decimals < 0 || decimals > kFastDecimals || !(magnitude < kFastLimit)) return Slow(value, decimals);

  // magnitude = mantissa * 2^exponent exactly, so magnitude * 10^d = mantissa * 5^d * 2^(exponent + d).
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
  const int exponent = (biased == 0 ? 1 : biased) - 1075;
  const std::uint64_t scaled = mantissa * kPow5[decimals];  // below 2^53 * 625 < 2^63
  const int shift = -(exponent + decimals);

  std::uint64_t units = 0;
  if (shift <= 0) {
    units = scaled << -shift;  // a whole number of units; below 10^18 by kFastLimit
  } else if (shift < 64) {
    units = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }  // else: below half a unit (scaled < 2^63 <= half), rounds to 0

  // Digits from the last one, with at least one integer digit and the point before the decimals.
  char buf[32];
  char* p = buf + sizeof buf;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (std::signbit(value)) *--p = '-';
  return std::string(p, buf + sizeof buf);
}

}  // namespace text
