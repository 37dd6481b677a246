/*
 * Checks the field helpers: SplitBlanks cuts a line into views at blanks only, and ScanReal and
 * ScanWhole read the number at a field's start, give 0 when there is none and throw
 * NumberRangeError when it does not fit.
 */
#include "platform/text/fields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace text;

TEST(SplitBlanks, OnlyBlankSeparates) {
  struct Case { std::string line; std::vector<std::string> fields; };
  const Case cases[] = {
      {"", {}},
      {"    ", {}},
      {"a", {"a"}},
      {"  a   b  ", {"a", "b"}},
      {"a\tb c", {"a\tb", "c"}},
      {"100.5 200.25 30", {"100.5", "200.25", "30"}},
  };
  // One vector is reused for every case, so each SplitBlanks call must replace its contents rather
  // than append; the views point into c.line, which outlives the comparison.
  std::vector<std::string_view> out;
  for (const auto& c : cases) {
    SplitBlanks(c.line, out);
    EXPECT_EQ(std::vector<std::string>(out.begin(), out.end()), c.fields) << c.line;
  }
}

TEST(ScanReal, ReadsTheLeadingNumber) {
  struct Case { std::string field; double value; };
  // Leading blanks and tabs are skipped and reading stops where the number ends: "2e" gives 2 and
  // "1,5" gives 1, while "inf", "nan" and "0x10" give 0; an underflow such as 1e-400 gives 0
  // rather than an error.
  const Case cases[] = {
      {"12.5", 12.5}, {"  -3.25xyz", -3.25}, {"+7", 7}, {"1e3", 1000}, {"1.5E-2", 0.015},
      {"2e", 2}, {"abc", 0}, {"", 0}, {"-", 0}, {".5", 0.5}, {"5.", 5}, {"\t4", 4},
      {"1,5", 1}, {"inf", 0}, {"nan", 0}, {"0x10", 0}, {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ScanReal(c.field), c.value) << c.field;
}

TEST(ScanReal, AgreesWithFromCharsOnDecimalTexts) {
  // Short survey values take a faster path than long ones; both must give the correctly rounded value.
  std::mt19937_64 rng(511);
  std::uniform_int_distribution<int> length(1, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    const int digits = length(rng);
    const int point = std::uniform_int_distribution<int>(0, digits)(rng);
    for (int k = 0; k < digits; ++k) {
      // The point goes before digit `point`, so a draw of 0 or of `digits` leaves an integer; the
      // "xyz" added to every seventh text checks that trailing bytes are ignored, as from_chars
      // also stops there.
      if (k == point && k > 0) text += '.';
      text += static_cast<char>('0' + digit(rng));
    }
    if (n % 10 == 0) text += "e-" + std::to_string(digit(rng));
    if (n % 7 == 0) text += "xyz";
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(ScanReal(text), expected) << text;
    ASSERT_EQ(ScanReal("-" + text), -expected) << text;
  }
}

TEST(ScanReal, OverflowIsAnError) {
  EXPECT_THROW(ScanReal("1e400"), NumberRangeError);
  EXPECT_THROW(ScanReal("-" + std::string(400, '9')), NumberRangeError);
}

TEST(ScanWhole, ReadsDigitsUpToTheFirstOtherByte) {
  struct Case { std::string field; std::int32_t value; };
  const Case cases[] = {
      {"12.7", 12}, {"3.9", 3}, {" -5", -5}, {"+8x", 8}, {"x5", 0}, {"", 0},
      {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanWhole(c.field), c.value) << c.field;
}

TEST(ScanWhole, OutsideThirtyTwoBitsIsAnError) {
  for (const char* f : {"2147483648", "-2147483649", "99999999999999999999999"}) {
    EXPECT_THROW(ScanWhole(f), NumberRangeError) << f;
  }
}
