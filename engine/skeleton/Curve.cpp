#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

double cubic(double s, double c1, double c2) {
  double r = 1 - s;
  return 3 * r * r * s * c1 + 3 * r * s * s * c2 + s * s * s;
}

double cubicSlope(double s, double c1, double c2) {
  double r = 1 - s;
  return 3 * r * r * c1 + 6 * r * s * (c2 - c1) + 3 * s * s * (1 - c2);
}

}  // namespace

float Curve::apply(float progress) const {
  double p = std::clamp(static_cast<double>(progress), 0.0, 1.0);
  switch (type_) {
    case Type::Linear:
      return static_cast<float>(p);
    case Type::Stepped:
      return 0;
    case Type::Bezier:
      break;
  }
  // Solve x(s) = p by Newton's method inside a shrinking bracket; x(0) = 0
  // and x(1) = 1 bracket the root, and bisection takes over whenever a Newton
  // step would leave the bracket, so odd control points cannot make it run
  // away.
  double lo = 0, hi = 1, s = p;
  for (int i = 0; i < 32; ++i) {
    double error = cubic(s, cx1_, cx2_) - p;
    if (std::fabs(error) < 1e-7) break;
    if (error > 0) {
      hi = s;
    } else {
      lo = s;
    }
    double slope = cubicSlope(s, cx1_, cx2_);
    double next = slope > 1e-9 ? s - error / slope : -1;
    s = (next > lo && next < hi) ? next : (lo + hi) / 2;
  }
  return static_cast<float>(cubic(s, cy1_, cy2_));
}

}  // namespace engine
