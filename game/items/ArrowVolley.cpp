/*
 * Rolls a chance in each physics step after the wind-up and drops an arrow when it succeeds.
 * DropArrow takes one from the asset cache, sets its damage, army and fire anew, places it at a
 * random spot in the sky and launches it the way the army faces. It gives null when the army or
 * the arrow is missing.
 */
#include "game/items/ArrowVolley.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"

namespace veloria {

using Group = SoundHooks::MIXER_GROUP;

namespace {
// Uniform in [0, 1): the far edge of a range is never hit.
float Unit01() { return static_cast<float>(engine::Random::Engine().NextU32() / 4294967296.0); }
}  // namespace

void ArrowVolley::Begin() {
  SoundHooks::PlayRandomSound("ArrowVolley", SoundHooks::cameraPosition, 2, false, 1, Group::UI);
}

void ArrowVolley::OnPhysicsStep() {
  // The ratio runs down from 1, so with a wind-up of 0.12 the arrows wait until it is below 0.88.
  if (GetCooldownRatioRemaining() >= 1 - WIND_UP) return;
  // At the default chance of 0.1, a hundred steps bring about ten arrows.
  if (Unit01() < arrowSpawnChancePerFixedUpdate) DropArrow();
}

Arrow* ArrowVolley::DropArrow() {
  Team* own = LiveTeam();
  if (!own) return nullptr;
  engine::SceneObject* o = AssetCache::GetEffect("VolleyArrow");
  Arrow* arrow = o ? o->GetComponent<Arrow>() : nullptr;
  if (!arrow) return nullptr;
  Game* game = Game::instance;
  const bool enemy = game && own == game->enemyTeam.get();
  arrow->damage = enemy ? damage * ENEMY_DAMAGE_FACTOR : damage;
  arrow->team = own;
  // Cleared before the roll, so fire left from an earlier use cannot carry over.
  arrow->hasEffect = false;
  arrow->arrowEffect = nullptr;
  if (Unit01() < arrowEffectChance) arrow->Ignite();
  arrow->launchY = Game::BATTLEFIELD_BOTTOM +
                   (Game::BATTLEFIELD_TOP - Game::BATTLEFIELD_BOTTOM) * (0.05f + 0.9f * Unit01());
  const float direction = static_cast<float>(own->direction);
  const float ownWall = own->wall ? own->wall->position().x : own->StatueX();
  const Team* other = own->enemyTeam;
  const float enemyWall = other && other->wall ? other->wall->position().x : (other ? other->StatueX() : ownWall);
  // Both ends lie 40 units back because the arrow flies forward while it falls. With walls at -20
  // and 60 and direction 1, arrows start between -60 and 20.
  const float from = ownWall - direction * 40, to = enemyWall - direction * 40;
  o->SetParent(nullptr, true);
  o->SetPosition({from + (to - from) * Unit01(), 10, 0});
  arrow->Init({direction, 1}, 1, nullptr);
  if (Unit01() < 0.8f) SoundHooks::PlayRandomSound("ShootBow", SoundHooks::cameraPosition, 1, false, 128, Group::DEFAULT);
  own->lastProjectileLaunchTime = Now();
  return arrow;
}

bool ArrowVolley::AiShouldCast(const Team& team) const {
  const Team* other = team.enemyTeam;
  return other && other->stance == Team::ATTACK && std::fabs(other->AverageMilitaryPositionX() - team.StatueX()) < 30;
}

}  // namespace veloria
