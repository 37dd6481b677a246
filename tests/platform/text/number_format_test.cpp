/*
 * Checks FormatFixed, which rounds the exact stored value half away from zero and drops the sign
 * of a zero result, and StrToFloat, which accepts only a whole decimal number with optional
 * surrounding blanks and throws ConvertError otherwise.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace text;

TEST(FormatFixed, PatternsRoundHalfAwayFromZeroOnTheExactValue) {
  struct Case { double value; int decimals; const char* text; };
  // FixedDigits gives "0.062" and "-0.000" for 0.0625 and -0.0004, ties to even with a signed
  // zero; these cases expect "0.063" and "0.000" instead.
  const Case cases[] = {
      {0.0625, 3, "0.063"},      // exact tie: away from zero, not to even
      {-0.0625, 3, "-0.063"},
      {2.5, 0, "3"}, {-2.5, 0, "-3"}, {0.5, 0, "1"},
      {3.05, 1, "3.0"},          // stored just below 3.05
      {0.005, 3, "0.005"},
      {1234567.8915, 3, "1234567.891"},  // stored below the tie
      {0.9995, 3, "1.000"},      // stored above the tie
      {9.9995, 3, "9.999"},      // stored below the tie
      {9.9996, 3, "10.000"},
      {0.0, 3, "0.000"}, {-0.0, 3, "0.000"}, {-0.0004, 3, "0.000"},
      {-0.0005, 3, "-0.001"},
      {42, 0, "42"}, {1.25, 7, "1.2500000"}, {0.125, 2, "0.13"},
      {123.456, 4, "123.4560"},
      {1e20, 1, "100000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

TEST(FormatFixed, NumberFormatsTable) {
  ASSERT_EQ(NumberFormats.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    QString expected = QString::fromLatin1(NumberFormats[static_cast<size_t>(i)]);
    // Each pattern, with its first character set to '1', must equal the text 1.0 gets with i
    // decimals, so the table index is the count of decimals.
    expected[0] = u'1';
    EXPECT_EQ(FormatFixed(1.0, i), expected);
  }
}

TEST(FormatFixed, NonFiniteValues) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 3), QStringLiteral("NAN"));
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 3), QStringLiteral("-INF"));
}

TEST(StrToFloat, AcceptsNumbers) {
  struct Case { const char16_t* text; double value; };
  const Case cases[] = {
      {u"0.030", 0.03}, {u" 1.5 ", 1.5}, {u"-2", -2}, {u"+3.", 3}, {u".25", 0.25}, {u"1e3", 1000},
      {u"1E-400", 0.0},
  };
  // An underflow such as 1E-400 reads as 0, while an overflow such as 1e400 is refused in the next
  // test, as are a comma and non-ASCII digits.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloat(QStringView(c.text)), c.value);
}

TEST(StrToFloat, RefusesJunk) {
  for (const char16_t* t : {u"", u" ", u"abc", u"1,5", u"1.2.3", u"1e", u"inf", u"nan", u"0x10", u"12a",
                            u"-", u".", u"1e400", u"١٢"}) {
    EXPECT_THROW(StrToFloat(QStringView(t)), ConvertError) << QString::fromUtf16(t).toStdString();
  }
}
