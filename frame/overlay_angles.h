#pragma once
// Angles of the overlay painters. A direction angle runs from north (+y) clockwise towards east (+x),
// 0 up to 2 pi, as surveyors measure bearings; a mathematical angle runs from +x counter-clockwise.

namespace frame {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kTwoPi = 6.283185307179586;

// The direction angle of the vector from (x0, y0) to (x1, y1); 0 for a zero vector or one that is not
// a number.
double DirectionAngle(double x0, double y0, double x1, double y1);

// pi/2 - angle, plus 2 pi when that is negative: a direction angle to a mathematical one and back.
double AngleToAzimuth(double angle);

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The angle at `o` between the directions to `a` and to `b`, 0 to pi; 0 when either has no length.
double AngleBetween(const Point3& a, const Point3& o, const Point3& b);

}  // namespace frame
