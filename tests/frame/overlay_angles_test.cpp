/*
 * Tests the angle helpers. DirectionAngle gives radians measured clockwise from north.
 * AngleToAzimuth converts between that angle and the mathematical one, both ways. AngleBetween
 * gives the angle at the middle one of three 3D points.
 */
#include "frame/overlay_angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using frame::kHalfPi;
using frame::kPi;
using frame::kTwoPi;

TEST(DirectionAngle, MeasuresFromNorthClockwise) {
  const double nan = std::nan("");
  const double q = kPi / 4;
  const struct {
    double dx, dy, expected;
  } cases[] = {
      {0, 0, 0},           {0, 5, 0},          {3, 3, q},
      {5, 0, kHalfPi},     {3, -3, kPi - q},   {0, -5, kPi},
      {-3, -3, kPi + q},   {-5, 0, 4.71238898038469}, {-3, 3, kTwoPi - q},
      {1, std::sqrt(3.0), kPi / 6},
      {nan, 1, 0},         {1, nan, 0},        {nan, -1, 0},
  };
  // The start point is moved to (10, 20), so only the offsets matter; a zero offset or a NaN in
  // either offset gives 0.
  for (const auto& c : cases) {
    EXPECT_NEAR(frame::DirectionAngle(10, 20, 10 + c.dx, 20 + c.dy), c.expected, 1e-12) << c.dx << "," << c.dy;
  }
}

TEST(AngleToAzimuth, TurnsDirectionAnglesIntoMathematicalOnesAndBack) {
  const struct {
    double angle, expected;
  } cases[] = {{0, kHalfPi}, {kHalfPi, 0}, {kPi, 3 * kHalfPi}, {3 * kHalfPi, kPi}, {kTwoPi, kHalfPi}};
  for (const auto& c : cases) EXPECT_NEAR(frame::AngleToAzimuth(c.angle), c.expected, 1e-12) << c.angle;
  for (const double a : {0.1, 1.0, 2.5, 4.0, 6.0}) {
    // All the cases fit pi/2 minus the angle, wrapped into one full turn, which is its own
    // inverse; so applying it twice must give the input back.
    EXPECT_NEAR(frame::AngleToAzimuth(frame::AngleToAzimuth(a)), a, 1e-12);
  }
}

TEST(AngleBetween, IsTheAngleAtTheMiddlePoint) {
  const frame::Point3 o{1, 2, 3};
  const struct {
    frame::Point3 a, b;
    double expected;
  } cases[] = {
      {{2, 2, 3}, {1, 3, 3}, kHalfPi},
      {{2, 2, 3}, {0, 2, 3}, kPi},
      {{2, 2, 3}, {5, 2, 3}, 0},
      {{2, 3, 3}, {2, 2, 3}, kPi / 4},
      {{1, 2, 4}, {2, 2, 3}, kHalfPi},
      {o, {2, 2, 3}, 0},
      {{2, 2, 3}, o, 0},
  };
  // An arm of zero length (a or b equal to o) gives 0 rather than NaN, and the fifth case shows
  // that z counts.
  for (const auto& c : cases) EXPECT_NEAR(frame::AngleBetween(c.a, o, c.b), c.expected, 1e-12);
}

TEST(AngleBetween, ParallelVectorsNeverGiveNotANumber) {
  // The cosine of these comes out a hair beyond 1 and -1 in floating point.
  const double a = 1.1;
  const frame::Point3 u{a, 2 * a, 3.3 * a};
  for (const double k : {3.0, -3.0}) {
    // k = 3 makes the two vectors point the same way and -3 the opposite way; the 1e-7 tolerance
    // allows for rounding near the ends of acos.
    const double angle = frame::AngleBetween(u, {0, 0, 0}, {k * a, 2 * k * a, 3.3 * k * a});
    EXPECT_FALSE(std::isnan(angle)) << k;
    EXPECT_NEAR(angle, k > 0 ? 0 : kPi, 1e-7) << k;
  }
}

}  // namespace
