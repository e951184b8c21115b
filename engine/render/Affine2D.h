// A 2-D affine transform for drawing: position, rotation and scale (a negative x scale
// mirrors a figure). The renderer chains an item's transform with the camera's.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2D {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Identity() { return {}; }
  static Affine2D Translation(Vec2 t) { Affine2D m; m.tx = t.x; m.ty = t.y; return m; }
  // Scale first, then rotate (degrees, counter-clockwise), then translate.
  static Affine2D TRS(Vec2 position, float rotationDegrees, Vec2 scale) {
    const float r = rotationDegrees * DEG2RAD;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine2D m;
    m.a = cs * scale.x; m.b = sn * scale.x;
    m.c = -sn * scale.y; m.d = cs * scale.y;
    m.tx = position.x; m.ty = position.y;
    return m;
  }

  // (this * o)(p) = this(o(p)).
  Affine2D operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + c * o.b; m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d; m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx; m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  // How many output units one local unit covers on average (for curve detail and feathers).
  float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
  bool IsMirrored() const { return Determinant() < 0; }
};

}  // namespace engine
