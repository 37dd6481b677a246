#include "data/dms_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

using data::FormatDms;

namespace {

QString Dms(const char* degreesMinutesSeconds) {
  return QString::fromUtf8(degreesMinutesSeconds) + QChar(u'"');
}

struct Case {
  bool flag;
  double value;
  const char* text;  // without the closing double quote
};

const Case kCases[] = {
    {true, 37.305, "37°30'30.0000"},
    {true, 3730.5 * 0.01, "37°30'30.0000"},
    {true, 127.0125, "127°01'15.0000"},
    {true, 12701.0 * 0.01, "127°01'0.0000"},
    {true, 37.0005, "37°00'3.0000"},
    {true, 3730.6123 * 0.01, "37°30'36.7380"},
    {true, 37.30999, "37°30'59.9400"},
    {true, 180.0, "180°00'0.0000"},
    {true, 0.0, "0°00'0.0000"},
    {true, 12345.678, "12345°67'48.0000"},
    // Just below a whole minute: the seconds round to 60 and carry into the minute.
    {true, 37.30999999999, "37°31'0.0000"},
    {true, 37.309999995, "37°31'0.0000"},
    {true, 37.3099999, "37°30'59.9994"},
    // ... and 60 minutes into the degree.
    {true, 37.5999999999, "38°00'0.0000"},
    {true, 127.599999999999, "128°00'0.0000"},
    // The sign stands on the degrees only; a value that shows as zero has none.
    {true, -37.305, "-37°30'30.0000"},
    {true, -0.305, "-0°30'30.0000"},
    {true, -37.5999999999, "-38°00'0.0000"},
    {true, -0.0, "0°00'0.0000"},
    {true, -1e-12, "0°00'0.0000"},
    // Flag clear: the value reads as degrees.MMSSsssss.
    {false, 37.305, "37°30'50.00000"},
    {false, 127.0125, "127°01'25.00000"},
    {false, -37.305, "-37°30'50.00000"},
    {false, 37.123456789, "37°12'34.56789"},
};

TEST(FormatDms, DegreesMinutesSeconds) {
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatDms(c.flag, c.value).toStdString(), Dms(c.text).toStdString()) << c.flag << " " << c.value;
  }
}

TEST(FormatDms, NonFiniteValuesGiveAnEmptyText) {
  EXPECT_EQ(FormatDms(true, std::numeric_limits<double>::quiet_NaN()), QString());
  EXPECT_EQ(FormatDms(false, std::numeric_limits<double>::infinity()), QString());
}

TEST(FormatDms, IgnoresTheMachineLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not generated here";
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatDms(c.flag, c.value).toStdString(), Dms(c.text).toStdString()) << c.flag << " " << c.value;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
