// The lightning bolt.
#include "engine/render/Lightning.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/VisualRandom.h"

namespace engine {

// Builds a jagged polyline for a strike, then rebuilds it while brightness falls linearly to zero.
// Strike resets the timers and makes the first points, OnFrame advances them through Step, and
// Submit draws the same points twice, glow beneath core. At zero brightness both stepping and
// drawing stop.
void Lightning::Strike(Vec3 from, Vec3 to) {
  from_ = from.xy();
  to_ = to.xy();
  age_ = 0;
  sinceJitter_ = 0;
  brightness_ = 1;
  Rejitter();
}

void Lightning::Rejitter() {
  const int n = std::max(2, segments);
  points_.resize(static_cast<size_t>(n) + 1);
  const Vec2 along = to_ - from_;
  const Vec2 side = Vec2{-along.y, along.x}.Normalized();
  Random& r = VisualRandom();
  float offset = 0;
  for (int i = 0; i <= n; ++i) {
    const float t = float(i) / float(n);
    // A random walk sideways, pulled back to the line so that both ends stay fixed.
    offset = offset * 0.5f + r.Range(-jitter, jitter);
    // Zero at both ends and 1 at the middle, whatever the walk's offset; t = 0.25 gives 0.75.
    const float taper = 4 * t * (1 - t);
    points_[static_cast<size_t>(i)] = from_ + along * t + side * (offset * taper);
  }
}

void Lightning::Step(float dt) {
  if (brightness_ <= 0) return;
  age_ += dt;
  sinceJitter_ += dt;
  if (rejitterPerSecond > 0 && sinceJitter_ >= 1.0f / rejitterPerSecond) {
    // Dropping the overshoot means a long frame causes one rebuild, not several.
    sinceJitter_ = 0;
    Rejitter();
  }
  // With fadeSeconds 0.5, age 0.25 gives half brightness; a fadeSeconds of zero ends the bolt at
  // its first step.
  brightness_ = fadeSeconds > 0 ? std::max(0.0f, 1 - age_ / fadeSeconds) : 0.0f;
}

void Lightning::OnFrame() {
  const Clock& clock = world().clock();
  Step(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void Lightning::Submit(DrawList& list, const Camera2D&) {
  shapes_.Clear();
  if (brightness_ <= 0 || points_.size() < 2) return;
  const uint32_t n = static_cast<uint32_t>(points_.size());
  shapes_.Polyline(points_.data(), n, glowWidth, glowColor.WithAlpha(glowColor.a * brightness_));
  shapes_.Polyline(points_.data(), n, coreWidth, coreColor.WithAlpha(coreColor.a * brightness_));
  list.AddShapes(shapes_, ObjectTransform(object()), sortingLayer, sortingOrder, Depth(), color, space);
}

}  // namespace engine
