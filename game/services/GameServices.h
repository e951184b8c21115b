// The services of the real program behind the battle's and the menus' calls: scene changes
// through the loading overlay, the fade object, quitting the program from the exit panel, the
// campaign map's trail reset when the slot changes, and an empty save slot opening the
// campaign menu's difficulty choice.
#pragma once

#include "game/battle/hooks/Services.h"

namespace veloria {

class GameServices : public Services::Hooks {
 public:
  void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime) override;
  void ShowLoadingScreen() override;
  std::string PreviousLevel() override;
  bool StartFadeOut() override;
  void AdQuit() override;
  void ResetMapTrail() override;
  void StartNewCampaignButton() override;
};

}  // namespace veloria
