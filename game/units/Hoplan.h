// The spear-and-shield soldier: a chance to turn any blockable blow on its shield, one spear
// throw (it fights on with a sword until it walks back behind its own wall, or, golden or as
// the tournament avatar, for 10 s), the campaign's spear, shield and helmet upgrades and the
// madness item's harder, faster blows.
#pragma once

#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace engine {
class SceneObject;
}

namespace veloria {

// What the madness item (HOPLAN_MADNESS) lends while active; the item's spell component
// carries these values (a spell without them lends nothing).
class HoplanMadnessValues {
 public:
  virtual ~HoplanMadnessValues() = default;
  float hoplanDamageIncrease = 1.2f;       // the damage factor (friendly side only)
  float hoplanAttackSpeedIncrease = 1.5f;  // the swing's time scale
};

class Hoplan : public Unit {
 public:
  static inline const std::string MADNESS_ITEM = "HOPLAN_MADNESS";
  static constexpr float SWORD_DRAW_DELAY = 0.36666667f;  // after the spear leaves the hand
  static constexpr float SWORD_REACH = 0.85f;             // the sword reaches less far
  static constexpr float GOLDEN_REARM_TIME = 10;
  static constexpr float THROW_ANGLE = 5;                 // degrees above the horizon
  static inline const char* const THROWING_HAND_BONE = "minerarm4";

  // ---- Fields, in declaration order ----
  float shieldUpgradePercentagePerLevel = 0.2f;
  float helmetUpgradePercentagePerLevel = 0.2f;
  float spearDamageUpgradePercentagePerLevel = 0.2f;
  float blockChanceUpgradePercentargePerLevel = 0.1f;
  float originalAttackDamage = 0;
  float originalMaxHealth = 0;
  float originalHoplanBlockChance = 0;
  std::vector<std::string> shieldUpgrades, helmetUpgrades, spearUpgrades;
  std::string sword = "sword";
  std::string spearThrowAnimation = "Spear-Throw";
  float hoplanBlockChance = 0;
  engine::SceneObject* madnessEffect = nullptr;
  float spearDamage = 200;
  std::string spearToReattach;
  std::string swordToAttach;
  bool hasThrownSpear = false;
  float timeSpearThrown = 0;

  // ---- Overrides ----
  void Init(Team* team) override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;
  void Hit() override;
  void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable) override;
  void OnPhysicsStep() override;
  void Attack() override;
  bool IsAttacking(bool checkIfCloseToFinishing) override;

  // ---- Operations ----
  void SpawnSpear();
  void PullOutSword();
  bool ThrowSpear();
  bool IsThrowingSpear();
  bool IsMadnessActive() const;
  // The spear comes back (behind the own wall, or on the golden soldier's timer).
  void Rearm();

  static void RegisterClass();

 private:
  const HoplanMadnessValues* Madness() const;
};

}  // namespace veloria
