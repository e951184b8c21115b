// The outside services as the real game answers them: the campaign map's trail is reset when
// the slot changes, and an empty save slot opens the campaign menu's difficulty choice.
#pragma once

#include "game/battle/hooks/Services.h"

namespace veloria {

class GameServices : public Services::Hooks {
 public:
  void ResetMapTrail() override;
  void StartNewCampaignButton() override;
};

}  // namespace veloria
