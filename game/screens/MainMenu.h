// The main menu: the campaign, the other play modes, the tournament, the shop, the
// achievements, the guide and credits, the settings and quitting. It is where every run of
// the program arrives after the start screen.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria {

class ExitPanel;
class RateMenu;
class SettingsPanel;

class MainMenu : public engine::Component {
 public:
  static inline const char* SCENE = "MainMenu";
  static inline const char* TUTORIAL_SEEN_KEY = "hasSeenTheTutorial";

  ExitPanel* exitPanel = nullptr;
  SettingsPanel* settingsPanel = nullptr;
  RateMenu* rateMenu = nullptr;
  // A line under the buttons that says why a button did nothing (hides itself).
  engine::SceneObject* notice = nullptr;

  static void Build(engine::World& world);

  void PlayButton();
  void PlayTournamentButton();
  void EncylopediaButton();
  void AchievementsButton();
  void PlayMenuButton();
  void StoreButton();
  void CreditsButton();
  void MusicToggle();

  void OnStart() override;

  // Whether the tutorial battle has been seen (the tournament opens after it).
  static bool HasSeenTheTutorial();

 private:
  void Go(const std::string& scene);
  void Say(const std::string& term);
};

}  // namespace veloria
