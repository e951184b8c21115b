// A level: the description of one battle (texts, type, gold rules, both sides' settings, art
// layers, the enemy's timed reinforcements) and its referee, which every frame advances the
// reinforcement timer, runs the commanders, decides the battle and shows stance tips.
// The special levels, the night-survival level and the tournament level derive from it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/hooks/BattleHooks.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Team;
class Unit;

// An axis-aligned box by its corners.
struct Box {
  engine::Vec3 min, max;
  float Width() const { return max.x - min.x; }
  void Encapsulate(const Box& other);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Level : public engine::Component, public engine::SingleInstance<Level> {
 public:
  using GAME_TYPE = veloria::GAME_TYPE;
  using LEVEL_TYPE = veloria::LEVEL_TYPE;
  using GOLD_DISTRIBUTION_TYPE = veloria::GOLD_DISTRIBUTION_TYPE;
  using TeamVariables = veloria::TeamVariables;
  using SpawnGroup = veloria::SpawnGroup;
  using AiBuildTarget = veloria::AiBuildTarget;
  using UnitOverrides = veloria::UnitOverrides;

  // Default build targets of the computer commander.
  static constexpr int MINER_BUILD_TARGET = 5;
  static constexpr int BLADEKIN_BUILD_TARGET = 3;
  static constexpr int FLETCHAN_BUILD_TARGET = 3;
  static constexpr int HOPLAN_BUILD_TARGET = 3;
  static constexpr int GIANT_BUILD_TARGET = 3;
  static constexpr int HEXMAR_BUILD_TARGET = 3;

  // ---- Fields, in declaration order (set per level from content/levels/) ----
  std::string title, description, toWin, tip, winMessage;
  LEVEL_TYPE levelType = LEVEL_TYPE::STANDARD;
  GOLD_DISTRIBUTION_TYPE goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::STANDARD;
  TeamVariables friendlyTeam, enemyTeam;
  std::unique_ptr<TeamCommander> enemyAi;
  std::unique_ptr<TeamCommander> friendlyAi;
  std::string backgroundMusic;
  std::string backgroundPrefab, middlegroundPrefab, foregroundPrefab;  // template paths; empty = none
  bool isDebugLevel = false;
  bool hasInstantBuild = false;
  float spawnGroupTimer = 0;
  bool pauseSpawnGroups = false;
  bool isInRailsTutorial = false;
  std::string currentMessage;
  std::string retinaUV, retinaUVBackground;
  BattlePersonality* personality = nullptr;
  float castleHealthPercentageToSpawnDesperationSpawnGroup = 0.3f;
  SpawnGroup desperationSpawnGroup;
  Box foregroundBounds, middlegroundBounds;
  Rect middlegroundMovingArea;
  engine::SceneObject* backgroundObject = nullptr;
  engine::SceneObject* middlegroundObject = nullptr;
  engine::SceneObject* foregroundObject = nullptr;
  std::string clubManSprite;
  bool hasBarricades = false;

  ~Level() override;

  // ---- Virtual operations, in slot order ----
  virtual GAME_TYPE GetGameType() { return GAME_TYPE::CAMPAIGN; }
  virtual bool ShouldRunHome(Unit& unit);
  virtual bool ShouldUnitCheer(Unit& unit);
  virtual bool ShouldUnitStandStill(Unit& unit) { return false; }
  virtual void LoadBackground();
  virtual void DestroyBackground();
  virtual void LoadAi();
  virtual void EndOfGameCheeringAndStatueFall();
  void OnFrame() override;  // the per-frame referee step
  virtual void UpdateSpawnGroups();
  virtual void UpdateWinCondition();
  // The headless runner's stand-in for the player's level-specific actions (a tutorial's awaited
  // step, a finale's taps, an ambush's item), called every frame while a computer commander plays
  // the player's side. A plain level asks nothing of the player beyond commanding the army.
  virtual void PlayAsThePlayer() {}
  // Whether the pause key may open the pause menu now (a cut-scene that holds the clock itself
  // says no).
  virtual bool CanPause() { return true; }

  // ---- Other operations ----
  void LoadLevel();
  void OnLateFrame() override { UpdateBackgroundParallax(); }
  void UpdateBackgroundParallax();
  void FixCameraToPosition(float targetX);
  bool ShouldUnitBeDepressedForLosing(Unit& unit);
  void ShowTutorialMessage(const std::string& message);
  void HideTutorialMessage();
  void DelayedHideTutorialMessage();
  void CheckForStanceTips();
  void ShowAttackTip();
  void ShowDefendTip();
  void ShowReinforcementsTip();
  void ShowPoisonTip();
  void HideTips();
  void DisableAllInteractions();
  void EnableAllInteractions();
  bool IsPersonalityType(int t) const { return personality && personality->type == t; }
  static int GetTeamAiBuildTargetForUnit(const Team& team, Unit::Type unitType);

  double loadTime() const { return loadTime_; }

 protected:
  // First thing of LoadLevel, before the statues and the gold are made from the sides' values:
  // a tournament level installs its opponent here.
  virtual void BeginLoading() {}

 private:
  void BuildGroup(SpawnGroup& group);
  double loadTime_ = 0;
  uint64_t hideTimer_ = 0;
};

}  // namespace veloria
