// The sword soldier: a melee strike, a forward leap that strikes on landing (at most every
// 10 s under the AI, at will under the player's hand), the campaign's sword and speed upgrades
// and the rage item's faster swings, lower drag and, for the player's side, harder blows.
#pragma once

#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace veloria {

// What the rage item (BLADEKIN_RAGE) lends while active; the item's spell component carries
// these values (a spell without them lends nothing).
class BladekinRageValues {
 public:
  virtual ~BladekinRageValues() = default;
  float bladekinAttackSpeedIncrease = 1.5f;  // the swing's time scale
  float bladekinDamageIncrease = 1.5f;       // the damage factor (friendly side only)
};

class Bladekin : public Unit {
 public:
  static inline const std::string RAGE_ITEM = "BLADEKIN_RAGE";
  static constexpr float JUMP_ATTACK_COOLDOWN = 10;

  // ---- Fields, in declaration order ----
  float jumpAttackDamage = 0;
  std::vector<std::string> jumpAttackAnimations;
  bool hasJumpAttackHit = false;
  float bladekinDamagePercentagePerLevel = 0.3f;
  float bladekinSpeedPercentagePerLevel = 0.05f;
  float bladekinHealthPercentagePerLevel = 0.2f;
  float originalRunningDrag = 0;
  float originalAttackDamage = 0;
  float originalJumpAttackDamage = 0;
  float originalMaxHealth = 0;
  std::vector<std::string> swordUpgrades, helmetUpgrades;
  float lastJumpAttack = 0;  // kept across pool reuse
  engine::SceneObject* rageParticleEffect = nullptr;
  float rageRunningDragDecrease = 0;

  // ---- Overrides ----
  void Init(Team* team) override;
  void Run(float x, float y, bool shouldFaceDirection) override { Unit::Run(x, y, shouldFaceDirection); }
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  void OnPhysicsStep() override;
  void UpdateDrag() override;
  void Hit() override;
  void OnFrame() override { Unit::OnFrame(); }
  bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
  bool IsAttacking(bool checkIfCloseToFinishedAttacking) override;
  void Attack() override;
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;

  // ---- Operations ----
  void JumpAttack();
  bool IsInJumpAttack();
  bool IsRageActive() const;

  static void RegisterClass();

 private:
  const BladekinRageValues* Rage() const;
};

}  // namespace veloria
