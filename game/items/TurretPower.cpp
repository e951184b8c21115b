/*
 * Runs the statue turret for as long as its spell lasts. TurretPower mends the statue in Begin,
 * then on each frame looks at the enemy's most forward unit and sends a beam once the reload time
 * is over and the unit is in range. The drawn turret belongs to the statue, not to the spell, so
 * the spell shows it while running and hides it at its end. TurretDisplay only times the muzzle
 * flare.
 */
#include "game/items/TurretPower.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/AssetCache.h"
#include "game/units/LazerBeam.h"
#include "game/units/Statue.h"

namespace veloria {

void TurretDisplay::Fire() { flareUntil_ = engine::Clock::Now() + FLARE_SECONDS; }

bool TurretDisplay::IsFlaring() const { return engine::Clock::Now() < flareUntil_; }

void TurretDisplay::OnFrame() {
  // The muzzle child is the flare.
  if (engine::SceneObject* muzzle = object().FindPath("Muzzle")) {
    if (muzzle->activeSelf() != IsFlaring()) muzzle->SetActive(IsFlaring());
  }
}

engine::SceneObject* TurretPower::Display() const {
  Team* own = LiveTeam();
  // The display is optional: without a Statue this gives null, and the turret still fires, just
  // without a flare.
  auto* statue = own ? dynamic_cast<Statue*>(own->statue) : nullptr;
  return statue ? statue->towerPowerAnimator : nullptr;
}

void TurretPower::Begin() {
  SoundHooks::PlayRandomSound("StatueTurret", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  Team* own = LiveTeam();
  if (!own || !own->statue) return;
  Unit* statue = own->statue;
  // The heal stops at full health: 3000 of 3500 plus 1000 gives 3500.
  statue->health = std::min(statue->maxHealth, statue->health + healthIncrease);
}

float TurretPower::BeamDamagePerSecond() const {
  Game* game = Game::instance;
  const bool enemy = game && team && team == game->enemyTeam.get();
  // With the initial damage of 100, the enemy army's beam does floor(100 * 0.6) = 60 and the
  // friendly one 100.
  return enemy ? std::floor(turretAttackDamage * ENEMY_DAMAGE_FACTOR) : turretAttackDamage;
}

void TurretPower::OnFrame() {
  Spell::OnFrame();
  Team* own = LiveTeam();
  if (!own || !own->statue) return;
  engine::SceneObject* display = Display();
  if (display && !display->activeSelf()) display->SetActive(true);
  // lastShootTime moves only when a shot is made, so a turret that has waited longer than its
  // reload fires as soon as a target comes into range.
  if (Now() - lastShootTime <= turretAttackSpeed) return;
  Unit* front = own->enemyTeam ? own->enemyTeam->mostForwardUnit : nullptr;
  if (!front || front->IsDead()) return;
  const engine::Vec3 d = front->position() - own->statue->position();
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= attackRange) return;
  if (display)
    if (auto* turret = display->GetComponent<TurretDisplay>()) turret->Fire();
  if (engine::SceneObject* o = AssetCache::GetEffect("LazerBeam"))
    if (auto* beam = o->GetComponent<LazerBeam>()) beam->Init(front, BeamDamagePerSecond(), own);
  lastShootTime = Now();
}

void TurretPower::OnDestroy() {
  if (engine::SceneObject* display = Display()) display->SetActive(false);
  Spell::OnDestroy();
}

bool TurretPower::AiShouldCast(const Team& team) const {
  const Team* other = team.enemyTeam;
  return other && other->stance == Team::ATTACK && std::fabs(other->AverageMilitaryPositionX() - team.StatueX()) < 10;
}

}  // namespace veloria
