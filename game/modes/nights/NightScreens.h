// The components of the mode's screens: the menu (continue or start a run, the records), the
// intro told before the first run, and the end-of-run screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria {

class EndlessRotlingsMenu : public engine::Component {
 public:
  engine::SceneObject* continueButton = nullptr;
  engine::Text* currentDayText = nullptr;
  engine::Text* totalZombiesKilled = nullptr;
  engine::Text* bestDaysSurvived = nullptr;

  void OnStart() override;
  void OnFrame() override;  // Escape: back to the main menu
  void ContinueButton();
  void NewGameButton();
  void MainMenuButton();
  // Into the night when there is no upgrade point to spend, else to the armory first.
  static void Launch();
};

class EndlessRotlingsIntro : public engine::Component {
 public:
  static inline const std::string SEEN_KEY = "hasSeenEndlessRotlingsIntroBefore";
  static constexpr float SECONDS_PER_PAGE = 3;
  std::vector<engine::SceneObject*> pages;  // shown one after another: the intro's animation
  engine::SceneObject* skipButton = nullptr;

  void OnStart() override;
  void OnFrame() override;
  void Finish();
  // The same as the menu's new-game button: a fresh run, then the launch.
  static void StartNewGame();

 private:
  float elapsed_ = 0;
  bool done_ = false;
};

class EndOfRotlingsMenu : public engine::Component {
 public:
  engine::Text* endOfRotlingText = nullptr;
  void OnStart() override;
  void OnFrame() override;
  void MainMenuButton();
};

void BuildEndlessRotlingsPlay(engine::World& world);
void BuildEndlessRotlingsIntro(engine::World& world);
void BuildEndOfRotlings(engine::World& world);

}  // namespace veloria
