// The camera component.
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Refreshes the one stored view from the object's position and orthographicSize on each call, so
// conversions follow a camera moved mid-frame.
const Camera2D& Camera::View() {
  const Vec3 p = object().position();
  view_.position = {p.x, p.y};
  view_.halfHeight = orthographicSize;
  return view_;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) {
  const Vec2 w = View().ScreenToWorld(screen);
  return {w.x, w.y, object().position().z};
}

}  // namespace engine
