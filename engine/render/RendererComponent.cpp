// Shared pieces of the renderer components.
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

// Grows bounding boxes point by point, turns an object's world pose into a drawing transform and
// takes depth from its z.
void RenderBounds::Add(Vec2 p, float pad) {
  const Vec2 lo{p.x - pad, p.y - pad}, hi{p.x + pad, p.y + pad};
  // The first point replaces the initial zeros; merging with them would stretch every box to the
  // origin.
  if (!valid) {
    min = lo;
    max = hi;
    valid = true;
    return;
  }
  min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
  max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
}

Affine2D ObjectTransform(const SceneObject& object) {
  const Pose p = object.worldPose();
  Affine2D m;
  m.a = p.a;
  m.b = p.b;
  m.c = p.c;
  m.d = p.d;
  m.tx = p.tx;
  m.ty = p.ty;
  return m;
}

float RendererComponent::Depth() const { return object().position().z; }

}  // namespace engine
