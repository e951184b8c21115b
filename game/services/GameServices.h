// The services of the real program behind the battle's and the menus' calls: scene changes
// through the loading overlay and the fade object. Quitting goes to the host (AdShow.AdQuit),
// which on the desktop flushes the store and ends the program.
#pragma once

#include "game/battle/hooks/Services.h"

namespace veloria {

class GameServices : public Services::Hooks {
 public:
  void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime) override;
  void ShowLoadingScreen() override;
  bool StartFadeOut() override;
};

}  // namespace veloria
