/*
 * Redraws a flattened ring each frame from the component's age, using the header's radius and
 * alpha curves, and switches the object off once the lifetime has passed.
 */
#include "game/units/SelectionRing.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

namespace veloria {

namespace {
void VectorShapeRing(engine::ShapeList& list, int n, float radius, engine::Color c) {
  engine::VectorShape s;
  s.kind = engine::ShapeKind::POLYLINE;
  s.color = c;
  s.thickness = 0.06f;
  s.closed = true;
  // Taken before the loop pushes its points, so the shape refers to exactly the n points appended
  // after those already in the list.
  s.firstPoint = static_cast<uint32_t>(list.points.size());
  s.pointCount = static_cast<uint32_t>(n);
  for (int i = 0; i < n; ++i) {
    float a = 2 * engine::PI * static_cast<float>(i) / static_cast<float>(n);
    list.points.push_back({std::cos(a) * radius, std::sin(a) * radius * 0.35f});
  }
  list.shapes.push_back(s);
}
}  // namespace

void SelectionRing::OnFrame() {
  age += engine::Clock::Delta();
  if (auto* r = GetComponent<engine::ShapeRenderer>()) {
    // A flat ring on the ground around the feet.
    constexpr int N = 24;
    float rad = CurrentRadius();
    r->shapes.Clear();
    VectorShapeRing(r->shapes, N, rad, color.WithAlpha(color.a * Alpha()));
  }
  if (age >= lifetime) object().SetActive(false);
}

}  // namespace veloria
