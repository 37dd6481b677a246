/*
 * Checks FixedDigits against std::to_chars in fixed format, which prints the exact stored value
 * rounded to the given decimals with ties to even; hand-picked ties and carries, random values
 * across many magnitudes, random bit patterns and edge values must all match it.
 */
#include "platform/text/fixed_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using text::FixedDigits;

namespace {

std::string Reference(double value, int decimals) {
  // 400 bytes hold the widest text asked for: the largest double has 309 integer digits, plus a
  // sign, a point and nine decimals.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

TEST(FixedDigits, TiesGoToEvenOnTheExactValue) {
  struct Case { double value; int decimals; const char* text; };
  // A sign is kept on zero results, so -0.0004 prints "-0.000"; 1e13 + 0.5 is an exact tie and
  // goes to the even 10000000000000.
  const Case cases[] = {
      {0.5, 0, "0"},          {1.5, 0, "2"},          {2.5, 0, "2"},         {-2.5, 0, "-2"},
      {0.0625, 3, "0.062"},   {0.0375, 3, "0.037"},   {0.1875, 3, "0.188"},  {0.03125, 4, "0.0312"},
      {3.05, 1, "3.0"},       {0.0, 3, "0.000"},      {-0.0, 3, "-0.000"},   {-0.0004, 3, "-0.000"},
      {452134.1234, 3, "452134.123"},                 {59.99997, 4, "60.0000"},
      {0.00005, 4, "0.0001"}, {0.00004999, 4, "0.0000"}, {123, 0, "123"},    {1e13 + 0.5, 0, "10000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedDigits(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(FixedDigits, MatchesToCharsEverywhere) {
  std::mt19937_64 rng(20240514);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> decade(-12, 17);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    double v = unit(rng) * std::pow(10.0, decade(rng));
    if (i % 3 == 0) v = std::round(v * 1e4) / 1e4;             // survey values with four decimals
    // Multiples of 2^-12 end within twelve decimal places, so some of them fall exactly halfway at
    // the decimals tested.
    if (i % 5 == 0) v = std::ldexp(std::round(std::ldexp(v, 12)), -12);  // exact binary fractions: ties
    if (i % 7 == 0) v = -v;
    for (int d = 0; d <= 6; ++d) ASSERT_EQ(FixedDigits(v, d), Reference(v, d)) << v << " " << d;
  }
  for (int i = 0; i < 50000; ++i) {
    // Any finite bit pattern, subnormals included.
    double v;
    const std::uint64_t b = bits(rng);
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v) || std::fabs(v) > 1e30) continue;
    for (int d = 0; d <= 4; ++d) ASSERT_EQ(FixedDigits(v, d), Reference(v, d)) << v << " " << d;
  }
  const double edges[] = {1e14, std::nextafter(1e14, 0.0), 1e20, std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(), 9007199254740993.0, 0.99995, 0.999949999};
  // 9007199254740993.0 is not representable and reads as 2^53; 0.99995 and 0.999949999 sit beside
  // the carry to 1.0000 at four decimals.
  for (double v : edges) {
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(FixedDigits(v, d), Reference(v, d)) << v << " " << d;
  }
}

}  // namespace
