#pragma once
// Field splitting and the lenient number scanners of the measurement file.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// A number that does not fit its type (a whole number outside 32 bits, a real beyond the double range).
class NumberRangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Splits at the byte 0x20 only (a tab belongs to its field); runs of blanks count as one and
// blanks at either end give no empty field. Views point into `line`; `out` is cleared first.
void SplitBlanks(std::string_view line, std::vector<std::string_view>& out);

// Reads a decimal real from the leading part of `field`: white space skipped, an optional sign,
// digits with an optional decimal point and an optional exponent; stops at the first byte that
// does not fit. No number in front gives 0. Independent of the machine's locale.
// Throws NumberRangeError when the number overflows a double (an underflow gives 0).
double ScanReal(std::string_view field);

// Reads a whole number from the leading part of `field`: white space skipped, an optional sign,
// decimal digits up to the first other byte ("12.7" gives 12); no digits give 0.
// Throws NumberRangeError outside the 32-bit range.
std::int32_t ScanWhole(std::string_view field);

}  // namespace text
