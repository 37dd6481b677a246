#pragma once
// Reads a real from a grid cell as the grid shows it: rounded to a fixed number of decimals, exactly,
// from the decimal digits of the text. Going through a binary double first would make a shown 0.050
// come out as 0.04999999999999716 and slip under an inclusive limit.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace data {

struct GridNumber {
  // The value as the grid shows it (units scaled back) when `units` is set, otherwise the text read
  // by text::StrToFloat.
  double value = 0.0;
  // The value in units of 10^-decimals, rounded half away from zero from its decimal digits; empty
  // when it does not fit below 10^17 units (no survey value comes near).
  std::optional<std::int64_t> units;
};

// Throws text::ConvertError for a text that text::StrToFloat refuses.
GridNumber ReadGridNumber(QStringView text, int decimals);

}  // namespace data
