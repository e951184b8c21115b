#include "game/screens/campaign/CampaignMenu.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/progress/SaveSlot.h"

namespace veloria {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void CampaignMenu::OnStart() {
  ClaimInstance(this);
  SetShown(pickSaveSlotsScreen, true);
  SetShown(startNewGameScreen, false);
  if (!CampaignData::DoesACampaignSaveExist()) {
    CampaignData::SetSaveSlot(0);
    StartNewCampaignButton();
  }
}

void CampaignMenu::OnFrame() {
  if (!engine::Input::BackKeyDown()) return;
  // Back out of a deletion first; otherwise back to the main menu.
  std::vector<SaveSlot*> slots;
  object().GetComponentsInChildren<SaveSlot>(slots);
  for (SaveSlot* slot : slots) {
    if (slot->confirmDeletion && slot->confirmDeletion->activeInHierarchy()) {
      slot->CancelDelete();
      return;
    }
  }
  BackToMainMenuButton();
}

void CampaignMenu::StartNewCampaignButton() {
  SetShown(startNewGameScreen, true);
  SetShown(pickSaveSlotsScreen, false);
}

void CampaignMenu::StartNewCampaignWithDifficulty(int difficulty) {
  // A fresh slot must not inherit the play time or the replay choice of the slot open before:
  // Load() keeps those in memory when the stored text lacks them.
  if (!engine::Store::Instance().HasKey(CampaignData::GetSaveSlotFromIndex())) {
    CampaignData::totalTime = 0;
    CampaignData::finishedCampaignLevelSelected = 13;
  }
  CampaignData::difficulty = difficulty;
  CampaignData::Load();
  CampaignData::isTrackingTotalPlayTime = true;
  CampaignData::Save();
  Game::levelToLoad = "Level" + std::to_string(CampaignData::level);
  Services::Get().LoadLevel("Game", true, 0.5f);
}

void CampaignMenu::BackToMainMenuButton() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", true, 0.5f);
}

void CampaignMenu::BackButton() {
  Services::Get().AdInGamePause();
  Services::Get().LoadLevel("PlayMenu", true, 0.5f);
}

void CampaignMenu::BackToSlots() {
  if (!CampaignData::DoesACampaignSaveExist()) {
    BackToMainMenuButton();
    return;
  }
  SetShown(startNewGameScreen, false);
  SetShown(pickSaveSlotsScreen, true);
}

}  // namespace veloria
