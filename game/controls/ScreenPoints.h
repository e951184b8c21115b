// Screen points as the input reports them (pixels, origin bottom left, y up) turned into
// battlefield points through the battle's camera, and back.
#pragma once

#include "engine/core/Math.h"

namespace veloria {

// The world point under a screen point; the camera's own z. Without a battle camera the
// screen point itself.
engine::Vec3 ScreenToWorldPoint(engine::Vec2 screen);
engine::Vec2 WorldToScreenPoint(engine::Vec3 world);

}  // namespace veloria
