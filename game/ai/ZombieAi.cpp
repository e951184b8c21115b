/*
 * Steers one undead unit, each Update taking the first step that applies: strike, close in, or
 * march on. A pounce comes before these and does not end the call, so a strike may follow it in
 * the same frame. The overridden range and spot questions supply the answers, with special cases
 * for barricades, ranged zombies and the hunting types.
 */
#include "game/ai/ZombieAi.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "game/battle/Team.h"
#include "game/units/Zombie.h"

namespace veloria {

using engine::Sign;
using engine::Vec2;

namespace {
bool InFrontOfOwnWall(Unit* u) {
  if (!u->team || !u->team->wall) return true;
  const int d = u->dir();
  // Multiplying by the direction lets one comparison serve both sides: with d = -1 and the wall at
  // 40, a unit at 38 is in front, as -38 >= -40.
  return u->x() * d >= u->team->wall->position().x * d;
}
}  // namespace

ZombieAi::ZombieAi(Zombie* zombie) : Ai(zombie), rigidbody2d(zombie->rigidbody2d), zombie_(zombie) {}

void ZombieAi::SetPouncePowerFromDistance(float distance) { zombie_->pouncePower = distance * 40; }

float ZombieAi::AiDistance(Unit* t, Unit* u) {
  engine::Vec3 up = u->position();
  engine::Vec3 d = t->position() - engine::Vec3{up.x, formationY, up.z};
  float w = t->IsMilitaryUnit() ? 1.0f : 3.0f;
  const bool hunter = u->prefabType == Unit::ZOMBIE_RUNNER || u->prefabType == Unit::ZOMBIE_GROLM;
  if (t->type == Unit::STATUE)
    w = 15;
  else if (hunter && t->type != Unit::ARCHER && t->type != Unit::MINER)
    w = 20;
  // Weights stretch x, so for a hunter a giant 2 away counts 40 while an archer 10 away in the
  // same lane counts at most 30 and is preferred.
  const float c = (10 * d.y) * (10 * d.y) + (w * d.x) * (w * d.x);
  return std::sqrt(c);
}

bool ZombieAi::CanAttack(Unit* t, Unit* u) {
  if (!t) return false;
  if (!InFrontOfOwnWall(u)) return false;
  const int d = u->dir();
  float tx = t->x();
  const bool barricade = t->type == Unit::BARRICADE;
  if (barricade) tx += -1.5f * d;
  if (barricade && u->type == Unit::ZOMBIE_GROLM) return false;
  bool fleeing = false;
  if (t->rigidbody2d) {
    const float vx = t->rigidbody2d->velocity().x;
    fleeing = Sign(vx) == Sign(t->x() - u->x()) && std::fabs(vx) > 1;
  }
  // Prey running away must be much closer: with a range of 2 and a multiplier of 1, the reach is
  // 0.5 instead of 1.6.
  const float reach = u->attackRange * u->attackRangeMultiplier * (fleeing ? 0.25f : 0.8f);
  return std::fabs(tx - u->x()) < reach && (zombie_->isSummoner || std::fabs(t->y() - u->y()) < 0.2f || barricade);
}

bool ZombieAi::InAgroRange(Unit* t, Unit* u) {
  if (!t) return false;
  if (u->type == Unit::ZOMBIE_GROLM && t->type == Unit::BARRICADE) return false;
  const float range = zombie_->isRangedZombie ? u->attackRange * 0.7f : AGRO_RANGE;
  const int d = u->dir();
  // Only prey too far ahead fails; prey behind the unit passes at any distance.
  return (u->x() + range * d) * d > t->x() * d;
}

Vec2 ZombieAi::GetTargetAttackSpot(Unit* t, Unit* u) {
  if (!zombie_->isRangedZombie) return Ai::GetTargetAttackSpot(t, u);
  float x = t->x() + 3 * Sign(u->x() - t->x());
  const float dist = std::fabs(t->x() - u->x());
  // Already between 0.9 and its range from the prey, a ranged zombie keeps its x and corrects only
  // its lane.
  if (dist < u->attackRange && dist > 0.9f && InFrontOfOwnWall(u)) x = u->x();
  return {x, t->y()};
}

void ZombieAi::Update() {
  Team* team = unit->team;
  if (!team) return;
  UpdateTarget();
  if (target && !zombie_->isInCrawlMode && zombie_->canPounce) {
    float x = GetTargetAttackSpot(target, unit).x;
    if (target->rigidbody2d) x += target->rigidbody2d->velocity().x * 1.2f;
    if (std::fabs(x - (unit->x() + 3 * unit->directionFacing)) < 0.5f && std::fabs(unit->y() - target->y()) < 0.3f) {
      // The test above admits predicted distances from 2.5 to 3.5, so the power lies between 100
      // and 140; it must be set before the pounce.
      SetPouncePowerFromDistance(std::fabs(x - unit->x()));
      zombie_->PounceAttack();
    }
  }
  if (CanAttack(target, unit)) {
    unit->Attack();
    unit->ReleaseAttack();
    return;
  }
  const int d = team->direction;
  if (InAgroRange(target, unit)) {
    Vec2 spot = GetTargetAttackSpot(target, unit);
    if (team->wall) {
      const float wallX = team->wall->position().x;
      // Prey behind the own wall does not draw the unit back past it.
      if (spot.x * d < wallX * d) spot.x = wallX + 0.1f * d;
    }
    const engine::Vec3 up = unit->position();
    if (engine::Vec3::Distance(up, engine::Vec3{spot.x, spot.y, 0}) < 1 || zombie_->isRangedZombie)
      FaceDirection(target->x() - up.x >= 0 ? 1 : -1);
    RunToTarget(unit, spot, false);
    return;
  }
  FaceDirection(d);
  const float statueX = team->enemyTeam ? team->enemyTeam->StatueX() : unit->x() + 10.0f * d;
  RunToTarget(unit, {statueX, unit->y()}, false);
}

}  // namespace veloria
