/*
 * Chooses whom a healer treats. UpdateTarget first drops a patient that no longer qualifies, then
 * looks at one randomly drawn soldier of the army per call and switches to it only if it is worse
 * off. CanAttack then tells whether a patient is within reach along x.
 */
#include "game/ai/SalvelAi.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "game/battle/Team.h"
#include "game/units/Salvel.h"

namespace veloria {

namespace {
float HealthFraction(const Unit* u) { return u->maxHealth > 0 ? u->health / u->maxHealth : 0; }
}  // namespace

SalvelAi::SalvelAi(Salvel* salvel) : Ai(salvel) {}

bool SalvelAi::CanAttack(Unit* t, Unit* u) {
  if (!t || t->team != u->team || !(t->health < t->maxHealth) || NeedsToRunAway()) return false;
  return std::fabs(t->x() - u->x()) < u->attackRange;
}

void SalvelAi::UpdateTarget() {
  if (target && (target->IsDead() || target->IsGarrisoned() || target->team != unit->team ||
                 target->health == target->maxHealth))
    target = nullptr;
  const float current = target ? HealthFraction(target) : std::numeric_limits<float>::infinity();
  // A patient in range is given up only for one clearly worse: at 0.5 health the newcomer must be
  // below about 0.417 (0.5 / 1.2).
  const float factor = !target || InAgroRange(target, unit) ? BETTER_FACTOR : 1.0f;
  Team* own = unit->team;
  if (!own || own->units.empty()) return;
  Unit* pick = own->units[static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(own->units.size())))];
  if (!pick || pick->IsDead() || pick->IsGarrisoned()) return;
  if (!(std::fabs(pick->x() - unit->x()) < unit->attackRange)) return;
  if (pick->health == pick->maxHealth || pick->type == Unit::STATUE) return;
  if (current > factor * HealthFraction(pick)) target = pick;
}

}  // namespace veloria
