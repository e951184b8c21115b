#include "game/units/HoplanSpear.h"

#include "engine/core/SceneObject.h"
#include "game/units/Arrow.h"
#include "game/units/Unit.h"

namespace veloria {

void LaunchSpear(engine::SceneObject& spear, engine::Vec2 direction, float damage, Unit& thrower) {
  auto* arrow = spear.GetComponent<Arrow>();
  if (!arrow) return;
  arrow->damage = damage;
  arrow->team = thrower.team;
  arrow->launchY = thrower.y();
  arrow->Init(direction, 1, &thrower);  // full draw: the spear leaves at its projectileSpeed
}

}  // namespace veloria
