#pragma once
// Reals as the grids, files and pages show them, pinned to the Korean Windows defaults whatever the
// machine's locale: decimal point '.', no thousands separator.

#include <QString>
#include <QStringView>

#include <array>
#include <stdexcept>

namespace text {

// The number patterns indexed by their number of decimal places.
inline constexpr std::array<const char*, 8> NumberFormats = {
    "0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000"};

// The decimal places the grids show reals with.
inline constexpr int DecimalPlaces = 3;

// Formats `value` by NumberFormats[decimals]: at least one integer digit, exactly `decimals`
// decimals, the exact value of the double rounded half away from zero, never "-0.000".
// NaN gives "NAN", infinities "INF" and "-INF".
QString FormatFixed(double value, int decimals);

// The same into a byte string (ASCII only).
std::string FormatFixedAscii(double value, int decimals);

class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Strict text to real: blanks around the number are allowed, then an optional sign, digits with an
// optional decimal point and an optional exponent, and nothing else. Throws ConvertError on an empty
// text, a text of blanks, junk, or a number beyond the double range.
double StrToFloat(QStringView text);

}  // namespace text
