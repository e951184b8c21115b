// The controller of one battle: loads the level, creates both armies, holds the battle behind
// the start scroll, runs the armies every physics step, owns the camera's x and the
// background scroll view, maps depth to scale and draw order, and ends the battle.
//
// Sections (Game.cpp): start-up and level | depth and camera | effects and sounds |
// frame and physics hooks | end of battle (Win/Lose/DelayedWin/DelayedLose/StatueFall) |
// navigation and shop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/DifficultyModifiers.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace veloria {

class BattleCamera;
class BattleHud;
class BattlePersonality;
class ShortagePanel;
class Team;
class Unit;

// An axis-aligned box by centre and size (only x is used for the camera range).
struct Bounds {
  engine::Vec3 center;
  engine::Vec3 size;
  float MinX() const { return center.x - size.x / 2; }
  float MaxX() const { return center.x + size.x / 2; }
};

// The horizontal scroll view through which the player drags the camera.
struct ScrollView {
  engine::Vec2 viewportSize;       // pixels
  engine::Vec2 contentSize;        // pixels
  engine::Vec3 contentPosition;    // local placement of the content
  engine::Vec2 normalizedPosition; // 0..1 on each axis
};

class Game : public engine::Component, public engine::SingleInstance<Game> {
 public:
  struct SoundEffect {
    std::string clip;
    float volume = 1;
  };

  // ---- Statics ----
  static constexpr int POPULATION_LIMIT = 40;
  static constexpr float BATTLEFIELD_TOP = -2.2807f;
  static constexpr float BATTLEFIELD_BOTTOM = -4.773f;
  static constexpr float BOTTOM_SCALE = 1.14f;
  static constexpr float TOP_SCALE = 0.76f;
  static constexpr int STARTING_GOLD = 500;
  static inline std::string levelToLoad = "Level1";
  static inline const BattlePersonality* personalityToLoad = nullptr;

  // ---- Fields, in declaration order (scene references set by the battle scene) ----
  engine::SceneObject* star = nullptr;
  engine::SceneObject* enemyStar = nullptr;
  BattleHud* hud = nullptr;
  engine::SceneObject* screenEdgeLeft = nullptr;
  engine::SceneObject* screenEdgeRight = nullptr;
  DifficultyModifiers difficultyModifers;
  float pixelsToUnits = 0;
  std::unique_ptr<Team> friendlyTeam, enemyTeam;
  engine::SceneObject* friendlyWall = nullptr;
  engine::SceneObject* enemyWall = nullptr;
  engine::SceneObject* tutorialMessage = nullptr;
  Unit* friendlyStatue = nullptr;
  Unit* enemyStatue = nullptr;
  std::vector<engine::Component*> mines;
  int unitId = 0;
  bool hasStarted = false;
  bool hasEnded = false;
  engine::SceneObject* screenSpaceCanvas = nullptr;
  MusicPlayer* backgroundMusic = nullptr;
  int gemReward = 0;
  Team* winningTeam = nullptr;
  std::vector<Unit*> barricades;
  ScrollView backgroundScrollRect;
  Bounds cameraBounds;
  engine::SceneObject* endlessRotlingsDay = nullptr;
  engine::SceneObject* endlessRotlingsCanNotSaveAndQuit = nullptr;
  ShortagePanel* notEnoughPanel = nullptr;

  // Where Level::LoadLevel placed each statue (L + 7 and R - 7). A statue removed by a
  // defence level keeps its place for the readers that need its x.
  float friendlyStatuePlacementX = 0;
  float enemyStatuePlacementX = 0;
  // The camera the battle moves (the scene's camera).
  BattleCamera* camera = nullptr;

  Game();
  ~Game() override;

  // ---- Hooks ----
  void OnStart() override;  // the start-up sequence
  void OnPhysicsStep() override;
  void OnFrame() override;

  void LoadLevel();
  void StartGame();
  void DelayedStartGame();
  void InitMines();
  void InitBarricades();
  bool IsPaused() const;

  // ---- Depth and camera ----
  static float ScreenWidth();
  void SetUpScrollRect();
  void SetCameraPosition(float position, float lerp);
  void ScrollRectMove(engine::Vec2 position);
  static bool IsOnScreen(engine::Vec3 position);
  static float BattlefieldScale(float y);
  static int layerOrder(float y);
  static void SetRenderLayer(engine::SceneObject& gameObject, float y);
  static void SetRenderLayer(engine::SceneObject& gameObject, const engine::SceneObject* reference);
  float CameraX() const;

  // ---- Effects and sounds ----
  static engine::SceneObject* SpawnEffect(const std::string& effectName, float sortingOrder, engine::Vec3 location,
                                          const std::string& layer);
  static void PlayRandomSound(const std::vector<SoundEffect>& sounds);

  // ---- End of battle ----
  void Win();
  void Lose();
  void DelayedWin();
  void DelayedLose();
  void StatueFall();
  static std::string FormatTime(int seconds);

  // ---- Navigation and shop ----
  void Restart();
  void Quit();
  void MainMenu();
  void ShowUnlockOrQuit();
  void CampaignProgressToNextScreen();
  void SaveAndQuitForEndlessRotlings();
  void OpenShop();
  void CloseShop();

  // Seconds of game time since the level loaded.
  double SecondsSinceLevelLoaded() const;
  // The statue of a team (none when it was removed or the team has none).
  Unit* StatueOf(const Team* team) const;

 private:
  float timeScaleBeforeShop_ = 1;
  // Adds the seconds of this battle to the campaign's total once, and saves at once.
  void AddBattleToTotalTime();
  void GrantGems();
  void HideAllHudChildren();
  MusicPlayer ownMusic_;
  std::unique_ptr<MusicPlayer> engineMusic_;
  double levelLoadTime_ = 0;
  bool totalTimeAdded_ = false;
  uint64_t endTimer_ = 0;
};

}  // namespace veloria
