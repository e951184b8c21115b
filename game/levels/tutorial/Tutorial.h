// The first campaign battle as a guided lesson: build a miner, take it and dig, let it go,
// raise two Bladekin, attack, look at the enemy statue, then fight on with a tip or two. Each
// step shows its message and points the arrow, and unlocks the HUD one button at a time. A
// player who has reached the free fight once may skip the lesson the next time.
#pragma once

#include <string>

#include "game/battle/Level.h"

namespace veloria {

class Miner;

class Tutorial : public Level {
 public:
  using State = void (Tutorial::*)();
  static inline const std::string SEEN_KEY = "hasSeenTheTutorial";
  // The skip button stays only while the player could still start the lesson from scratch.
  static constexpr int SKIP_GOLD = 150;

  State state = nullptr;
  Unit* minerSelected = nullptr;
  float stateChangeTime = 0;
  int originalAmountMinedPerHit = 0;

  // ---- Level ----
  void LoadAi() override;
  void OnFrame() override;
  void PlayAsThePlayer() override;

  void OnStart() override;
  void OnPhysicsStep() override;

  void SkipTutorial();
  // The step now running, by its name (tests, the report).
  std::string StateName() const;

  // ---- Steps, in their order ----
  void Begin();
  void BuildMiner();
  void SelectMiner();
  void MineGold();
  void DeselectMiner();
  void BuildTwoBladekin();
  void Attack();
  void SwipeToMoveScreenAndLookAtEnemyCastle();
  void KillTheStatue();
  void WaitToShowTipForBuildingUnits();
  void HideBolsterArmyMessage();
  void TipDefend();
  void HideDefend();
  void PrepareToFinish();
  void Finish();

 private:
  void Go(State next, const char* report = nullptr);
  float SinceStateChange() const;
  void PlayMineGold();
};

}  // namespace veloria
