#include "game/services/GameServices.h"

#include "game/screens/campaign/CampaignMenu.h"
#include "game/screens/campaign/MapTrail.h"

namespace veloria {

void GameServices::ResetMapTrail() { MapTrail::Reset(); }

void GameServices::StartNewCampaignButton() {
  if (CampaignMenu::instance) CampaignMenu::instance->StartNewCampaignButton();
}

}  // namespace veloria
