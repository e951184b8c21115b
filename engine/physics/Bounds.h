// An axis-aligned box in world units: where a collider sits on the battlefield. Health bars,
// spell targets and arrow aims read it, also while the collider is switched off.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size; z is 0 for a flat collider

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  float top() const { return center.y + extents.y; }
  bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
};

}  // namespace engine
