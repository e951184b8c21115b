// How a key eases into the next one: straight (linear), held until the next key (stepped),
// or a bezier ease, so a wind-up can hang before the snap of a swing.
#pragma once

#include <cstdint>

namespace engine {

enum class CurveType : uint8_t { LINEAR, STEPPED, BEZIER };

struct Curve {
  CurveType type = CurveType::LINEAR;
  // Bezier control points of the unit square from (0,0) to (1,1).
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  static Curve Linear() { return {}; }
  static Curve Stepped() { Curve c; c.type = CurveType::STEPPED; return c; }
  static Curve Bezier(float x1, float y1, float x2, float y2) {
    Curve c; c.type = CurveType::BEZIER; c.cx1 = x1; c.cy1 = y1; c.cx2 = x2; c.cy2 = y2; return c;
  }
  static Curve EaseIn() { return Bezier(0.42f, 0, 1, 1); }
  static Curve EaseOut() { return Bezier(0, 0, 0.58f, 1); }
  static Curve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }

  // Progress 0..1 along the segment at time fraction t (0..1).
  float Evaluate(float t) const;
};

}  // namespace engine
