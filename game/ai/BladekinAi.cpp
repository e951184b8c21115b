#include "game/ai/BladekinAi.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "game/units/Bladekin.h"

namespace veloria {

BladekinAi::BladekinAi(Bladekin* bladekin) : Ai(bladekin), rigidbody2d(bladekin->rigidbody2d), bladekin_(bladekin) {}

void BladekinAi::Update() {
  const float vx = rigidbody2d ? rigidbody2d->velocity().x : 0;
  if (colInFormation <= 1 && target && std::fabs(vx) > 2) {
    float x = GetTargetAttackSpot(target, unit).x;
    if (target->rigidbody2d) x += target->rigidbody2d->velocity().x * 0.8f;
    // On the spot within about a second at the present speed, and in the target's lane.
    if (std::fabs(x - (unit->x() + vx)) < 0.05f && std::fabs(unit->y() - target->y()) < 0.3f) bladekin_->JumpAttack();
  }
  Ai::Update();
}

}  // namespace veloria
