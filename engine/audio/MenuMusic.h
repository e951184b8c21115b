// The music of the menu screens: one track carried across the menu scenes, so moving
// between the main menu, the armory, the shop and the other menus never restarts it. It
// leaves with the first scene that is not a menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {

class AudioSource;

class MenuMusic : public Component, public SingleInstance<MenuMusic> {
 public:
  // The scenes the music stays for.
  std::vector<std::string> keepInScenes = {"Armory", "Shop", "MainMenu", "Credits", "Achievements",
                                           "CampaignMenu", "GameGuide"};

  // Removes the current menu music at once (the main menu's play and shop buttons).
  static void RemoveCurrent();

  void OnStart() override;
  void OnSceneLoaded(const std::string& sceneName) override;

 private:
  AudioSource* Source() const;
  void Remove();
};

}  // namespace engine
