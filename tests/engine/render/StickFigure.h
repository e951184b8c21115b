// A stick figure of ten thick segments, a spear and a head, standing at the origin and
// facing right: the size and make of a battle's soldier, for pictures drawn in tests and
// benchmarks.
#pragma once

#include "engine/render/VectorShape.h"

namespace engine::testing {

inline void StickFigure(ShapeList& s, Color team) {
  const Color skin{0.95f, 0.82f, 0.66f, 1};
  const Color dark{team.r * 0.55f, team.g * 0.55f, team.b * 0.55f, 1};
  const Vec2 hip{0, 0.9f}, neck{0.05f, 1.7f};
  s.Line(hip, {-0.25f, 0.45f}, 0.16f, dark);
  s.Line({-0.25f, 0.45f}, {-0.2f, 0}, 0.16f, dark);
  s.Line(hip, {0.25f, 0.45f}, 0.16f, dark);
  s.Line({0.25f, 0.45f}, {0.35f, 0}, 0.16f, dark);
  s.Line(hip, neck, 0.26f, team);
  s.Line(neck, {-0.3f, 1.3f}, 0.13f, team);
  s.Line({-0.3f, 1.3f}, {-0.2f, 0.95f}, 0.13f, team);
  s.Line(neck, {0.35f, 1.4f}, 0.13f, team);
  s.Line({0.35f, 1.4f}, {0.7f, 1.55f}, 0.13f, team);
  s.Line({0.7f, 1.3f}, {0.7f, 2.3f}, 0.06f, {0.8f, 0.8f, 0.85f, 1});  // a spear
  s.Circle({0.08f, 2.0f}, 0.25f, skin, 0.05f, {0.25f, 0.18f, 0.12f, 1});
}

}  // namespace engine::testing
