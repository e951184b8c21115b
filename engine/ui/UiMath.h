// Small helpers of the interface's layout maths.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace engine::uimath {

inline Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

inline Affine2D Inverse(const Affine2D& m) {
  const float det = m.Determinant();
  Affine2D r;
  if (std::fabs(det) < 1e-12f) return r;
  const float inv = 1.0f / det;
  r.a = m.d * inv;
  r.b = -m.b * inv;
  r.c = -m.c * inv;
  r.d = m.a * inv;
  r.tx = -(r.a * m.tx + r.c * m.ty);
  r.ty = -(r.b * m.tx + r.d * m.ty);
  return r;
}

inline Affine2D Scale(float s) { return Affine2D::TRS({0, 0}, 0, {s, s}); }

// Screen pixels with y up <-> pixels with y down (what the renderer and the camera use).
inline Affine2D FlipY(float height) {
  Affine2D m;
  m.d = -1;
  m.ty = height;
  return m;
}

inline Affine2D FromPose(const Pose& p) {
  Affine2D m;
  m.a = p.a; m.b = p.b; m.c = p.c; m.d = p.d; m.tx = p.tx; m.ty = p.ty;
  return m;
}

// The bounds of `rect`'s four corners under `m`.
inline UiRect Bounds(const Affine2D& m, const UiRect& rect) {
  Vec2 c[4] = {m.Apply(rect.min()), m.Apply({rect.x + rect.width, rect.y}), m.Apply(rect.max()),
               m.Apply({rect.x, rect.y + rect.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::fmin(x0, p.x); x1 = std::fmax(x1, p.x);
    y0 = std::fmin(y0, p.y); y1 = std::fmax(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::uimath
