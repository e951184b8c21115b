// The ambush in the pass: a guided part that teaches items (one gold rush handed out, the
// item bar opened, the rush cast on the miners), then the ambush itself, a lesson in
// garrisoning, and a defence that is won when the sun has set.
#pragma once

#include <string>

#include "game/battle/Level.h"
#include "game/levels/ambush/Sunset.h"

namespace veloria {

class AmbushLevel : public Level {
 public:
  using State = void (AmbushLevel::*)();
  static inline const std::string SEEN_KEY = "hasSeenTheAmbushTutorial";
  // The stockpile tip comes once the player sits on more gold than this.
  static constexpr int STOCKPILE_GOLD = 650;

  Sunset sunset;
  State state = nullptr;
  float timeInState = 0;
  int hustlesToSubtract = 0;
  // The calm loop of the guided part (the level's own music plays from the ambush on).
  std::string beginingAudioLoop = "MenuMusic";
  bool hasShownBuildSomeUnitsTip = false;

  // ---- Level ----
  void LoadBackground() override;
  void DestroyBackground() override;
  void OnFrame() override;
  void UpdateWinCondition() override;
  void PlayAsThePlayer() override;

  void OnStart() override;
  void OnDestroy() override;

  void SkipTutorial();
  void EnterAmbush();
  // Whether the player has the item bar open (without a HUD: whether they asked for it).
  bool IsInventoryOpen() const;
  // The guided part before the ambush is sprung.
  bool IsEnemyInHiding() const;
  void OpenInventory();
  std::string StateName() const;

  // ---- Steps, in their order ----
  void Begin();
  void LetsGatherSomeResources();
  void WhatIsTheInventory();
  void CastMinerHustleToGiveYourWorkersATemproraryBoost();
  void OhNoTheAmbushIsStarting();
  void GarrisonYourTroops();
  void WaitForArchersToKillTheOpponents();
  void Ambush();

 private:
  void Go(State next);
  void HoldLeftView();
  void HoldRightView();
  void ShowOnlyTheGoldRush();
  bool inventoryAsked_ = false;
};

}  // namespace veloria
