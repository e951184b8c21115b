/*
 * Measures a shape list in world space by passing padded points through the object's pose and
 * growing one axis-aligned box around them.
 */
#include "game/battle/art/ShapeArt.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace veloria {

Box ShapeArt::WorldBounds() const {
  const engine::Pose pose = object().worldPose();
  Box box;
  bool any = false;
  // The first point seeds both corners, so the world origin never slips into the box.
  auto grow = [&](engine::Vec2 local, float r) {
    for (int corner = 0; corner < 4; ++corner) {
      engine::Vec2 p{local.x + ((corner & 1) ? r : -r), local.y + ((corner & 2) ? r : -r)};
      engine::Vec3 w = pose.Apply({p.x, p.y, 0});
      if (!any) {
        box.min = box.max = w;
        any = true;
      }
      box.min = {std::min(box.min.x, w.x), std::min(box.min.y, w.y), std::min(box.min.z, w.z)};
      box.max = {std::max(box.max.x, w.x), std::max(box.max.y, w.y), std::max(box.max.z, w.z)};
    }
  };
  for (const auto& s : shapes.shapes) {
    // Circles pad by their radius, other shapes by half their line: a thickness of 0.04 adds 0.02
    // on each side, before the pose is applied.
    const float r = s.kind == engine::ShapeKind::CIRCLE ? s.radius : s.thickness / 2;
    for (uint32_t i = 0; i < s.pointCount; ++i) grow(shapes.points[s.firstPoint + i], r);
  }
  if (!any) {
    engine::Vec3 o = object().position();
    box.min = box.max = o;
  }
  return box;
}

}  // namespace veloria
