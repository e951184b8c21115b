// The healer: its attack is a heal. It picks a wounded soldier of its own army within reach,
// swings its staff and, at the strike, restores a fixed amount of health and cures poison. It
// never hurts an enemy, and when it falls it vanishes in a flash instead of leaving a body.
#pragma once

#include <string>

#include "game/units/Unit.h"

namespace veloria {

class Salvel : public Unit {
 public:
  static constexpr float HEAL_EFFECT_GAP = 1;          // seconds between two heal flashes
  static constexpr float USER_CONTROLLED_HEAL = 1.5f;  // the player's healer heals more

  // ---- Fields, in declaration order ----
  float healAmount = 40;
  float healCooldown = 1;
  float lastHealTime = 0;
  std::string healingAnimation;
  float lastHealEffectSpawn = 0;

  // ---- Overrides ----
  void Init(Team* team) override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  void Attack() override;
  void Hit() override;
  void OnFrame() override;
  bool IsAttacking(bool checkIfCloseToFinishing) override;

  // ---- Operations ----
  void CastHeal();
  bool CanCastHeal();
  bool IsCastingHeal();
  // The amount one heal restores now (whole points).
  int HealAmountNow() const;
  // Whether the figure is drawn (false after death until the next Init).
  bool IsVisible() const;

  static void RegisterClass();

 private:
  void SetVisible(bool visible);
};

}  // namespace veloria
