// Curve evaluation: a bezier's x(s) is inverted by a few Newton steps with a bisection guard.
#include "engine/anim/Curve.h"

#include <cmath>

namespace engine {

namespace {
// One coordinate of a cubic with its ends fixed at 0 and 1, so the first control term drops out;
// p1 and p2 are the inner controls.
float BezierAxis(float s, float p1, float p2) {
  const float u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
float BezierAxisSlope(float s, float p1, float p2) {
  const float u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

float Curve::Evaluate(float t) const {
  if (t <= 0) return 0;
  if (t >= 1) return type == CurveType::STEPPED ? 1.0f : 1.0f;
  switch (type) {
    case CurveType::LINEAR: return t;
    case CurveType::STEPPED: return 0;
    case CurveType::BEZIER: break;
  }
  float lo = 0, hi = 1, s = t;
  for (int i = 0; i < 8; ++i) {
    const float x = BezierAxis(s, cx1, cx2) - t;
    if (std::fabs(x) < 1e-5f) break;
    if (x > 0) hi = s; else lo = s;
    const float slope = BezierAxisSlope(s, cx1, cx2);
    // A nearly flat slope would throw the Newton step far off, so the bracket is halved instead.
    float next = slope > 1e-6f ? s - x / slope : (lo + hi) / 2;
    // Steps leaving the bracket are also replaced by its midpoint, so s stays between lo and hi.
    if (next <= lo || next >= hi) next = (lo + hi) / 2;
    s = next;
  }
  return BezierAxis(s, cy1, cy2);
}

}  // namespace engine
