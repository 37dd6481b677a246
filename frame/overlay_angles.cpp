/*
 * Computes surveyor direction angles from coordinate differences, converts them to mathematical
 * angles, and measures a vertex angle between 3D points.
 */
#include "frame/overlay_angles.h"

#include <algorithm>
#include <cmath>

namespace frame {

double DirectionAngle(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  if (std::isnan(dx) || std::isnan(dy)) return 0.0;
  double result = 0.0;
  // With dx also 0, the result stays 0 for the zero vector.
  if (dy == 0.0) {
    if (dx > 0.0) result = kHalfPi;
    if (dx < 0.0) result = 4.71238898038469;
  } else {
    // q is the angle off the y axis, mirrored per quadrant; dx = 1, dy = -1 gives q = pi/4, so pi
    // - pi/4 = 3pi/4.
    const double q = std::atan(std::fabs(dx) / std::fabs(dy));
    if (dy > 0.0) {
      if (dx > 0.0) result = q;
      if (dx < 0.0) result = kTwoPi - q;
    } else {
      result = kPi;
      if (dx > 0.0) result = kPi - q;
      if (dx < 0.0) result = kPi + q;
    }
  }
  return std::isnan(result) ? 0.0 : result;
}

double AngleToAzimuth(double angle) {
  const double a = kHalfPi - angle;
  return a < 0.0 ? a + kTwoPi : a;
}

double AngleBetween(const Point3& a, const Point3& o, const Point3& b) {
  const double ux = a.x - o.x, uy = a.y - o.y, uz = a.z - o.z;
  const double vx = b.x - o.x, vy = b.y - o.y, vz = b.z - o.z;
  const double m = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
  if (m == 0.0) return 0.0;
  // Rounding can push the cosine just past ±1, where acos gives NaN.
  const double c = std::clamp((ux * vx + uy * vy + uz * vz) / m, -1.0, 1.0);
  return std::acos(c);
}

}  // namespace frame
