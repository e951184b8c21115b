// The services of the real program behind the battle's and the menus' calls: scene changes
// through the loading overlay, the fade object, the campaign map's trail reset when the slot
// changes, and an empty save slot opening the campaign menu's difficulty choice. Quitting goes
// to the host (AdShow.AdQuit), which on the desktop flushes the store and ends the program.
#pragma once

#include "game/battle/hooks/Services.h"

namespace veloria {

class GameServices : public Services::Hooks {
 public:
  void LoadLevel(const std::string& levelName, bool shouldShowLoadingImage, float minimumLoadingTime) override;
  void ShowLoadingScreen() override;
  std::string PreviousLevel() override;
  bool StartFadeOut() override;
  void ResetMapTrail() override;
  void StartNewCampaignButton() override;
};

}  // namespace veloria
