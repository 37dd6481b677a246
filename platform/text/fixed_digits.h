#pragma once
// Fixed notation of a double, exactly as std::to_chars(value, fixed, decimals) prints it in the "C"
// form: the exact binary value rounded to nearest with ties to even. Opening a big survey formats
// hundreds of thousands of values with three or four decimals, so those take a short integer path.

#include <string>

namespace text {

// `decimals` from 0 to 17. Keeps the sign of a negative value; NaN and infinities as to_chars gives them.
std::string FixedDigits(double value, int decimals);

}  // namespace text
