/*
 * Runs the sword soldier on top of Unit: campaign upgrades at the start of a life, a leap with its
 * own damage, and the rage item's bonuses. Init derives the working stats from saved originals,
 * and Attack or JumpAttack then starts an animation on track 0. The rest is read back from that
 * track: IsInJumpAttack decides which damage Hit deals, whether the soldier may turn, and whether
 * OnPhysicsStep drives it forward. Rage is asked of the team each time it matters, so no copy of
 * its state is kept here.
 */
#include "game/units/Bladekin.h"

#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/ai/BladekinAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

// The saved originals, hasJumpAttackHit and lastJumpAttack are left out because they are run-time
// state that the code sets for itself.
void Bladekin::RegisterClass() {
  UnitClasses::Register<Bladekin>(
      "Bladekin",
      {Field("jumpAttackDamage", &Bladekin::jumpAttackDamage),
       Field("jumpAttackAnimations", &Bladekin::jumpAttackAnimations),
       Field("bladekinDamagePercentagePerLevel", &Bladekin::bladekinDamagePercentagePerLevel),
       Field("bladekinSpeedPercentagePerLevel", &Bladekin::bladekinSpeedPercentagePerLevel),
       Field("bladekinHealthPercentagePerLevel", &Bladekin::bladekinHealthPercentagePerLevel),
       Field("swordUpgrades", &Bladekin::swordUpgrades), Field("helmetUpgrades", &Bladekin::helmetUpgrades),
       Field("rageRunningDragDecrease", &Bladekin::rageRunningDragDecrease)});
}

// ---- Initialisation ----

void Bladekin::Init(Team* newTeam) {
  // The designers' values are saved on the first life only. Without them a reused soldier would
  // stack one life's upgrades on top of the last one's.
  if (!hasInited) {
    originalRunningDrag = runningDrag;
    originalAttackDamage = attackDamage;
    originalJumpAttackDamage = jumpAttackDamage;
    originalMaxHealth = maxHealth;
  } else {
    // A pooled soldier built again starts from the designers' values.
    runningDrag = originalRunningDrag;
    attackDamage = originalAttackDamage;
    jumpAttackDamage = originalJumpAttackDamage;
    maxHealth = originalMaxHealth;
  }
  // The haze is a child of the soldier and is built once; later lives find the pointer set and
  // reuse it.
  if (!rageParticleEffect) {
    rageParticleEffect = &world().CreateObject("RageEffect", &object());
    auto& glow = rageParticleEffect->AddComponent<engine::ShapeRenderer>();
    glow.SetSortingLayer("Stage");
    glow.sortingOrder = -1;  // behind the figure
    // A red haze about the soldier while the rage lasts.
    glow.shapes.Circle({0, 0.65f}, 0.7f, {0.95f, 0.15f, 0.1f, 0.18f});
    glow.shapes.Circle({0, 0.65f}, 0.5f, {1.0f, 0.3f, 0.1f, 0.22f});
    rageParticleEffect->SetActive(false);
  }
  Unit::Init(newTeam);
  if (IsFriendly()) {
    // The speed upgrade S raises health as well as speed, while the sword upgrade W raises both
    // damages. With the header's defaults, S = 2 gives 1.4 times the health and 0.9 times the
    // drag, and W = 2 gives a damage factor of 1.6.
    const float S = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SPEED));
    const float W = static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SWORD));
    maxHealth = health = originalMaxHealth * (1 + bladekinHealthPercentagePerLevel * S);
    runningDrag = originalRunningDrag * (1 - bladekinSpeedPercentagePerLevel * S);  // less drag: faster
    const double damageFactor = 1 + static_cast<double>(bladekinDamagePercentagePerLevel) * W;
    attackDamage = static_cast<float>(engine::FloorProduct(damageFactor, originalAttackDamage));
    jumpAttackDamage = static_cast<float>(engine::FloorProduct(damageFactor, originalJumpAttackDamage));
  }
  ai = std::make_unique<BladekinAi>(this);
}

// The upgrade level is used directly as the index, so entry 0 is the look without upgrades. A
// level beyond the list leaves that slot as it was.
void Bladekin::SetSlotsFromCampaignData(UnitSkeleton* s) {
  const int W = CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SWORD);
  const int S = CampaignData::GetUpgradeLevel(CampaignData::U_BLADEKIN_SPEED);
  if (W >= 0 && W < static_cast<int>(swordUpgrades.size())) SetSlot(s, SLOT_WEAPON, swordUpgrades[static_cast<size_t>(W)]);
  if (S >= 0 && S < static_cast<int>(helmetUpgrades.size())) SetSlot(s, SLOT_HELMET, helmetUpgrades[static_cast<size_t>(S)]);
}

// ---- Rage ----

bool Bladekin::IsRageActive() const { return team && team->IsSpellActive(RAGE_ITEM); }

// Null when there is no team, no such spell, or a spell that does not carry these values, so
// callers must test the result even while the rage is active.
const BladekinRageValues* Bladekin::Rage() const {
  return team ? dynamic_cast<const BladekinRageValues*>(team->GetSpell(RAGE_ITEM)) : nullptr;
}

// ---- Jump attack ----

bool Bladekin::IsInJumpAttack() {
  // Only the first 80% of the clip counts as the leap: in a clip of 1 s it is over at 0.8 s,
  // though the animation is still on the track.
  if (!TrackPlays(0, jumpAttackAnimations)) return false;
  return skeletonAnimation->AnimationTime(0) < 0.8f * skeletonAnimation->AnimationEnd(0);
}

void Bladekin::JumpAttack() {
  if (!CanAttack() || !skeletonAnimation) return;
  const bool controlled = IsUnderDirectControl();
  const float now = Now();
  // The player's soldier has no cooldown.
  if (!controlled && now - lastJumpAttack < JUMP_ATTACK_COOLDOWN) return;
  if (controlled) {
    auto& services = UnitServices::Get();
    if (services.unlockAchievement) services.unlockAchievement("SWORD_JUMP");
  }
  const std::string& jump = RandomOf(jumpAttackAnimations);
  // Without a jump animation nothing starts, and the cooldown is not spent either.
  if (jump.empty()) return;
  // Cleared for each leap, since OnPhysicsStep holds the running drag until Hit sets it again.
  hasJumpAttackHit = false;
  // A fresh leap even when the last one's animation is still on the track.
  if (skeletonAnimation->SetAnimation(0, jump, false)) skeletonAnimation->SetTimeScale(0, 1);
  // Stamped for the player's leaps too, so an AI that takes over the soldier waits out the full
  // cooldown from the last one.
  lastJumpAttack = now;
}

// ---- Attack ----

bool Bladekin::IsAttacking(bool) {
  // The parameter is ignored. As with the leap, the last fifth of a swing no longer counts as
  // attacking.
  if (TrackPlays(0, attackAnimations) || TrackPlays(0, attackAnimationsSecondLine) ||
      TrackPlays(0, attackWhileBlockingAnimations)) {
    if (skeletonAnimation->AnimationTime(0) < 0.8f * skeletonAnimation->AnimationEnd(0)) return true;
  }
  return IsInJumpAttack();
}

// A leap locks the facing for as long as it counts as one; for other attacks the base rule
// decides.
bool Bladekin::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() {
  if (!skeletonAnimation || !skeletonAnimation->HasEntry(0)) return false;
  if (IsInJumpAttack()) return true;
  return Unit::IsAtEndOfAttackAnimationAndSoCanNotChangeDirections();
}

void Bladekin::Attack() {
  if (CanAttack()) Unit::Attack();
  // Applied on every call, even when no new swing could start, so a swing already under way speeds
  // up too. A leap counts as attacking and is sped up likewise.
  if (IsRageActive() && skeletonAnimation && IsAttacking(false)) {
    const BladekinRageValues* rage = Rage();
    if (rage) skeletonAnimation->SetTimeScale(0, rage->bladekinAttackSpeedIncrease);
  }
}

void Bladekin::Hit() {
  hasJumpAttackHit = true;
  float factor = 1;
  Game* game = Game::instance;
  // Rage hardens the blows of the player's side only.
  if (game && team == game->friendlyTeam.get() && IsRageActive()) {
    const BladekinRageValues* rage = Rage();
    if (rage) factor = rage->bladekinDamageIncrease;
  }
  // The track decides at the moment of the blow: a hit within the leap's first 80% deals the jump
  // damage. A base of 20 under a rage factor of 1.5 passes on 30.
  const float damage = IsInJumpAttack() ? jumpAttackDamage : attackDamage;
  HitWithDamage(damage * factor);
}

// ---- Physics step, drag, death ----

void Bladekin::OnPhysicsStep() {
  if (rageParticleEffect) {
    const bool rage = IsRageActive();
    if (rageParticleEffect->activeSelf() != rage) rageParticleEffect->SetActive(rage);
    if (rage) Game::SetRenderLayer(*rageParticleEffect, &object());
  }
  // The push is repeated on every step of the leap, toward the side the soldier faces.
  if (IsInJumpAttack()) {
    if (!hasJumpAttackHit) SetDrag(runningDrag);
    if (rigidbody2d) rigidbody2d->AddForce({runPower * engine::Sign(directionFacing), 0});
  }
  Unit::OnPhysicsStep();
}

// The first matching case wins, so falling and stun override any run command. A command 0.5 s old
// gives stoppingDrag, one 2 s old staticDrag. A falling body slides freely for the first 0.8 s of
// its animation and is then braked. Rage lowers the drag only in the last case, while running.
void Bladekin::UpdateDrag() {
  const float now = Now();
  if (IsFalling()) {
    SetDrag(skeletonAnimation->AnimationTime(0) < 0.8f ? 0.0f : 4.0f);
  } else if (IsStunned()) {
    SetDrag(runningDrag);
  } else if (now - lastRunCommand >= 0.1f) {
    SetDrag(now - lastRunCommand > 1 ? staticDrag : stoppingDrag);
  } else if (IsBlocking() && blockingDrag != 0) {
    SetDrag(runningDrag);
  } else {
    SetDrag(IsRageActive() ? runningDrag - rageRunningDragDecrease : runningDrag);
  }
}

// The haze goes out at once here instead of waiting for a physics step to notice.
void Bladekin::Kill(bool isHeadShot, int dir, bool isSpearHeadShot) {
  Unit::Kill(isHeadShot, dir, isSpearHeadShot);
  if (rageParticleEffect) rageParticleEffect->SetActive(false);
}

}  // namespace veloria
