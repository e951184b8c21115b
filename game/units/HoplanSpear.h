// The thrown spear: the "Spear" effect carries the battlefield's one projectile (Arrow); the
// Hoplan hands it its damage, side and lane and sends it off at the spear's own speed.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Unit;

void LaunchSpear(engine::SceneObject& spear, engine::Vec2 direction, float damage, Unit& thrower);

}  // namespace veloria
