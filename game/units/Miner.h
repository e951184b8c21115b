// The miner: walks to a mine, hacks gold into its bag with its pick-axe, carries the full bag
// home to its own wall and hands it to its army. Its bag and swing grow with the campaign's
// "miner_bag" and "miner_pickaxe" upgrades and, for a while, with the gold-rush item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace engine {
class ShapeRenderer;
}

namespace veloria {

class Mine;

// What the gold-rush item (MINER_GOLD_RUSH) lends the miners while it is active. The item's
// spell component carries these values; a spell without them lends nothing.
class MinerGoldRushValues {
 public:
  virtual ~MinerGoldRushValues() = default;
  float miningBagCapacityIncrease = 0.5f;
  float miningSpeedIncrease = 0.5f;
};

class Miner : public Unit {
 public:
  static inline const std::string GOLD_RUSH_ITEM = "MINER_GOLD_RUSH";
  // Told of every bag handed over at a wall (battle statistics); none by default.
  static inline std::function<void(const Miner&, int gold)> onGoldDroppedOff;

  // ---- Fields, in declaration order ----
  veloria::Mine* targetMine = nullptr;
  int amountMinedPerHit = 25;
  int bagSize = 100;
  int goldInBag = 0;
  float userControlledMiningMultiplier = 1.5f;
  float minerBagUpgradePercentagePerLevel = 0.3f;
  float minerMiningRateUpgradePercentagePerLevel = 0.3f;
  engine::SceneObject* hustleParticleEffect = nullptr;
  float miningRate = 1;
  std::vector<std::string> mineAnimations;
  int originalBagSize = 0;
  float originalMiningRate = 1;
  std::vector<std::string> bagUpgrades, pickAxeUpgrades;
  engine::SceneObject* goldCollectedBar = nullptr;
  float goldBarFill = 0;  // the gauge's fill, 0..1
  // The run while carrying gold (a look only; empty keeps the plain run).
  std::vector<std::string> runWithGoldAnimations;

  // ---- Overrides ----
  void Init(Team* team) override;
  void OnPhysicsStep() override;
  void Mine() override;
  bool CanRun() override;
  void UpdateDrag() override;
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  void SetSlotsFromCampaignData(UnitSkeleton* s) override;

  // ---- Operations ----
  void MineGold(veloria::Mine* mine);
  bool CanMine(const veloria::Mine* mine) const;
  bool IsMining() const;
  bool IsBagFull() const { return goldInBag >= BagCapacity(); }
  // `bagSize`, widened while the team's gold rush is active.
  int BagCapacity() const;
  void DropOffGold();
  bool IsGoldRushActive() const;

  static void RegisterClass();

 private:
  const MinerGoldRushValues* GoldRush() const;
  engine::Vec3 FigurePosition() const;
  void ShowGoldIncome(int amount);
  void UpdateCarryLook();
  void DrawGoldBar();
  engine::ShapeRenderer* goldBarRenderer_ = nullptr;
  bool savedOriginals_ = false;
  std::vector<std::string> plainRunAnimations_;
};

}  // namespace veloria
