/*
 * Ties each menu scene's name to the function that builds it, in the global scene registry, so
 * that other screens can ask for it by name alone; no builder runs here.
 */
#include "game/screens/MenuScenes.h"

#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "game/screens/AchievementsMenu.h"
#include "game/screens/Credits.h"
#include "game/screens/GameGuide.h"
#include "game/screens/Intro.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PlayMenu.h"
#include "game/screens/StartPanel.h"

namespace veloria {

void RegisterMenuScenes() {
  // The loading screen goes in as a template and not as a scene, so it gets no scene name here.
  LoadingScreen::RegisterTemplate(engine::TemplateRegistry::Global());
  engine::SceneRegistry& scenes = engine::SceneRegistry::Global();
  scenes.Register(StartPanel::SCENE, StartPanel::Build);
  scenes.Register(MainMenu::SCENE, MainMenu::Build);
  scenes.Register(PlayMenu::SCENE, PlayMenu::Build);
  scenes.Register(Credits::SCENE, Credits::Build);
  scenes.Register(GameGuide::SCENE, GameGuide::Build);
  scenes.Register(AchievementsMenu::SCENE, AchievementsMenu::Build);
  scenes.Register(Intro::SCENE, Intro::Build);
}

}  // namespace veloria
