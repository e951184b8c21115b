// The heavy soldier: every strike falls on up to three enemies in front of it at once, four
// times as hard on a statue and two and a half times on another giant, throws them back and
// stuns them for 2 s. It is never stunned itself, shows its health bar for as long as it is
// wounded, and the armory makes it both bigger and tougher.
#pragma once

#include <vector>

#include "game/units/Unit.h"

namespace veloria {

class Giant : public Unit {
 public:
  static constexpr float STATUE_DAMAGE_FACTOR = 4;
  static constexpr float GIANT_DAMAGE_FACTOR = 2.5f;
  static constexpr float STRIKE_STUN_TIME = 2;

  // ---- Fields, in declaration order ----
  std::vector<Unit*> targetsToHit;
  float scaleIncreasePerLevel = 0.1f;
  float healthIncreasePerLevel = 0.2f;  // no rule reads it
  float originalMaxHealth = 1;
  int numberOfUnitsHitAtOnce = 3;
  int hitNumber = 0;
  // The armory's size factor of this life (1 for the computer's giants). The figure's scale
  // each frame is originalScale x this x the battlefield's depth scale.
  float upgradeScale = 1;

  // ---- Overrides ----
  void Init(Team* team) override;
  void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) override;
  Unit* HitWithDamage(float damage) override;
  void Stun(float, bool) override {}  // giants are never stunned
  void UpdateHealthBar() override;
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;
  bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
  void OnFrame() override;

  // ---- Operations ----
  void FindTargetsToHit(float damage);
  void HitTarget(Unit* target, float damage);

  static void RegisterClass();
};

}  // namespace veloria
