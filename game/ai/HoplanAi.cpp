#include "game/ai/HoplanAi.h"

#include <cmath>

#include "game/units/Hoplan.h"

namespace veloria {

HoplanAi::HoplanAi(Hoplan* hoplan) : Ai(hoplan), hoplan_(hoplan) {}

void HoplanAi::Update() {
  if (target && canThrowASpear) {
    const float dx = target->x() - unit->x();
    const bool facing = unit->directionFacing == engine::Sign(dx);
    if (facing && std::fabs(dx) > 3 && std::fabs(dx) < 8 && std::fabs(target->y() - unit->y()) < 0.5f) {
      if (hoplan_->ThrowSpear()) canThrowASpear = false;
    }
  }
  Ai::Update();
}

void HoplanAi::UpdateBlock() {
  if (unit->IsRunning()) {
    // A shield held up while running slows it down: not worth it against arrows or giants.
    if (!target || target->type == Unit::ARCHER || target->type == Unit::GIANT || target->type == Unit::GIANT_BOSS)
      return;
  }
  if (IsUnderThreat() && !NeedsToRunAway()) unit->Block();
}

}  // namespace veloria
