// The wizard: no weapon strike, but a stun blast that throws back, stuns and burns up to three
// enemies in front of it (every 6 s), and minions summoned every 5 s up to a cap set by the
// armory (the player's side) or the difficulty (the computer's).
#pragma once

#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace veloria {

class Hexmar : public Unit {
 public:
  // ---- Fields, in declaration order ----
  std::string stunAnimation = "Cast-Stun";
  std::string summonAnimation = "Cast-Summon";
  static inline int MAX_SPAWNED_MINIONS = 4;
  static inline int MIN_SPAWNED_MINIONS = 2;
  static inline float SUMMON_COOLDOWN = 5;
  static inline float STUN_COOLDOWN = 6;
  static inline float STUN_RANGE = 3;  // a setting; the blast reaches `attackRange`
  static constexpr int UNITS_STUNNED_AT_ONCE = 3;
  float stunDuration = 3;
  float stunDamage = 10;
  float lastStunCast = 0;    // kept across pool reuse
  float lastSummonCast = 0;  // kept across pool reuse
  std::vector<Unit*> minions;
  std::vector<Unit*> minionsToRemove;
  float stunUpgradePercentagePerLevel = 0.2f;
  int extraMinionPerUpgradeLevel = 1;
  int maxMinions = 1;
  float originalMaxHealth = 0;
  float originalStunDuration = 0;
  std::vector<Unit*> unitsToDamage;
  std::vector<std::string> hatUpgrades, staffUpgrades;
  float userControlledDragMultiplier = 0.8f;
  float userControlledCooldownMultiplier = 0.8f;

  // ---- Overrides ----
  void Init(Team* team) override;
  void OnFrame() override;
  void UpdateDrag() override;
  void Hit() override;
  bool CanAttack() override;
  void Attack() override;
  bool IsAttacking(bool checkIfCloseToFinishing) override;
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;

  // ---- Operations ----
  void UpdateMinions();
  void StunOpponents();
  void SpawnMinion();
  float StunCooldown();    // 0..1, 1 = ready
  float SummonCooldown();  // 0..1, 1 = ready
  void CastStun();
  void CastSummon();
  bool CanSummon();
  // The blast's damage before the damage rule: the armory's stun level counts on every side.
  float StunDamage() const;

  static void RegisterClass();

 private:
  float SummonCooldownTime() const;
};

}  // namespace veloria
