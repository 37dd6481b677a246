/*
 * Checks that ReadGridNumber turns a decimal text into a count of 10^-decimals units, rounded half
 * away from zero, together with a value. It also checks that the function accepts and rejects
 * texts exactly as text::StrToFloat does, throwing text::ConvertError on the rejected ones.
 */
#include "data/grid_number.h"

#include "platform/text/number_format.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// Rounding works on the digits as written: "0.0295" is 29.5 thousandths and gives 30, "-0.0295"
// gives -30, while "0.02949999" stays 29. Exponents apply first, so "25e-4" is 2.5 thousandths and
// gives 3.
TEST(ReadGridNumber, RoundsTheDecimalDigitsHalfAwayFromZero) {
  struct Case {
    const char16_t* text;
    int decimals;
    std::optional<std::int64_t> units;
  };
  const Case cases[] = {
      {u"0.030", 3, 30},
      {u"45.678", 3, 45678},
      {u"0.0296", 3, 30},
      {u"0.0295", 3, 30},
      {u"0.02949999", 3, 29},
      {u"-0.0295", 3, -30},
      {u"-0.0004", 3, 0},
      {u"0.0005", 3, 1},
      {u"2.9996", 3, 3000},
      {u"3.05", 1, 31},
      {u"3.04999", 1, 30},
      {u"  12 ", 3, 12000},
      {u"+.5", 0, 1},
      {u"7.", 3, 7000},
      {u"000123.4500", 3, 123450},
      {u"1e3", 3, 1000000},
      {u"1.5E-3", 3, 2},
      {u"25e-4", 3, 3},
      {u"1e-400", 3, 0},
      {u"0", 3, 0},
      {u"99999999999999.999", 3, 99999999999999999},
      {u"100000000000000", 3, std::nullopt},
      {u"1e300", 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const QStringView text(c.text);
    SCOPED_TRACE(text.toString().toStdString());
    const data::GridNumber n = data::ReadGridNumber(text, c.decimals);
    EXPECT_EQ(n.units, c.units);
    // The value must be the units divided by 10^decimals when units exist, e.g. 30 / 1000 = 0.03
    // for "0.0296"; when the text is too large for units, it is the plain conversion.
    const double shown = c.units ? static_cast<double>(*c.units) / std::pow(10.0, c.decimals) : text::StrToFloat(text);
    EXPECT_DOUBLE_EQ(n.value, shown);
  }
}

// Each text is first tried with StrToFloat, and ReadGridNumber must throw for exactly the texts
// that conversion rejects.
TEST(ReadGridNumber, AcceptsExactlyWhatTheConversionAccepts) {
  const char16_t* texts[] = {u"",    u" ",   u"abc", u"1,5",  u"0.0.1", u"inf", u"1e400", u"12a",   u"-",
                             u".",   u"+.",  u"1e",  u"1e+",  u"1 2",   u"\t1", u"1\t",   u"١٢",    u"0x10",
                             u" 1 ", u"-.5", u"5.",  u"1E-2", u"1e+3",  u"00",  u"-0",    u"1e-400"};
  for (const char16_t* t : texts) {
    const QStringView text(t);
    SCOPED_TRACE(text.toString().toStdString());
    bool converts = true;
    try {
      text::StrToFloat(text);
    } catch (const text::ConvertError&) {
      converts = false;
    }
    if (converts) {
      EXPECT_NO_THROW(data::ReadGridNumber(text, 3));
    } else {
      EXPECT_THROW(data::ReadGridNumber(text, 3), text::ConvertError);
    }
  }
}
