// The campaign menu: the three save slots, and the difficulty choice that starts a new
// campaign in the slot picked (or in slot 0 when there is no campaign at all yet).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class CampaignMenu : public engine::Component, public engine::SingleInstance<CampaignMenu> {
 public:
  engine::SceneObject* backToMainMenuButton = nullptr;
  engine::SceneObject* backButton = nullptr;
  engine::SceneObject* pickSaveSlotsScreen = nullptr;
  engine::SceneObject* startNewGameScreen = nullptr;

  void OnStart() override;
  void OnFrame() override;

  void StartNewCampaignButton();
  // 0 normal, 1 hard, 2 insane.
  void StartNewCampaignWithDifficulty(int difficulty);
  void BackToMainMenuButton();
  void BackButton();
  // From the difficulty screen back to the slots (when there are slots to go back to).
  void BackToSlots();
};

}  // namespace veloria
