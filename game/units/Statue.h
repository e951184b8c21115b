// An army's statue at its end of the field: a unit that never moves, pays its army a small
// gold income every few seconds, is immune to poison and loses the battle when it falls.
// Its health comes from the level and grows with the campaign's "statue_health" upgrade.
#pragma once

#include "game/ai/Ai.h"
#include "game/units/Unit.h"

namespace engine {
class RendererComponent;
}

namespace veloria {

// The statue decides nothing.
class StatueAi : public Ai {
 public:
  using Ai::Ai;
  void Update() override {}
};

class Statue : public Unit {
 public:
  // ---- Fields, in declaration order ----
  engine::RendererComponent* renderer = nullptr;
  float passiveIncomePerSecond = 1;
  float passiveIncomeUpgradePerLevel = 1;
  float passiveIncomeAwardPeriod = 5;
  float lastPassiveIncomeTime = 0;
  float statueHealthUpgradePercentagePerLevel = 1;
  bool isPassiveIncomeEnabled = true;  // the tutorial turns it off
  engine::SceneObject* towerPowerAnimator = nullptr;

  // The level's statue health: both the maximum and the current health.
  void SetHealth(int newHealth);

  void Init(Team* team) override;
  void Poison(int amount) override {}
  bool CanBePushed() override { return false; }  // it never moves
  void CreateHealthBar() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;

  // The income one payment brings with the current "statue_income" level.
  int IncomePerPayment() const;

  static void RegisterClass();

 protected:
  // What the statue looks like and where its bar sits (the first collider, the renderer).
  void FindParts();
  void ShowIncome(int pay);
  virtual bool IsMain() const { return false; }
  bool ownArt_ = false;  // drawn by the statue itself (a template without a look of its own)
};

}  // namespace veloria
