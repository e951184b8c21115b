// The services of the real program behind the battle's and the menus' calls: scene changes
// through the loading overlay, the fade object, and quitting the program from the exit panel.
#pragma once

#include "game/battle/hooks/Services.h"

namespace veloria {

class GameServices : public Services::Hooks {
 public:
  void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime) override;
  void ShowLoadingScreen() override;
  bool StartFadeOut() override;
  void AdQuit() override;
};

}  // namespace veloria
