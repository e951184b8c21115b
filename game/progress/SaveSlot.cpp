/*
 * Turns the stored state of one campaign slot into labels, a level picture and a delete button,
 * and acts on the player's presses. Show reads the slot through CampaignData and fills the labels,
 * then Present copies them to whichever text views are set. Press relies on isActiveSaveSlot as
 * Show last left it, so Show has to run first. Deleting takes two steps, and the confirmed one
 * ends in a fresh Show.
 */
#include "game/progress/SaveSlot.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"

namespace veloria {

namespace {
void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

int SaveSlot::SlotNumber() const { return object().siblingIndex(); }

void SaveSlot::Show() {
  const int slot = SlotNumber();
  saveIndex = slot;
  const int progress = CampaignData::GetSaveSlotProgress(slot);
  const bool finished = CampaignData::GetSaveSlotIsFinished(slot);
  const std::string time = Game::FormatTime(static_cast<int>(CampaignData::GetSaveSlotTime(slot)));
  const std::string difficulty = CampaignData::DifficultyToString(CampaignData::GetSaveSlotDifficulty(slot));
  SetShown(confirmDeletion, false);
  for (auto* preview : levelPreviews) SetShown(preview, false);
  // Both flags are reset because the same entry is redrawn in place: after a finished campaign is
  // deleted, the title would otherwise stay hidden.
  campaignedFinishedText.shown = false;
  titleText.shown = true;
  // The preview of the slot's level (progress is 1-based); none for an empty slot.
  auto showPreview = [&] {
    // Progress 1 shows levelPreviews[0]; a level beyond the last picture shows none instead of
    // reading past the end.
    if (progress >= 1 && progress <= static_cast<int>(levelPreviews.size())) SetShown(levelPreviews[progress - 1], true);
  };
  // Finished is tested before the sign of the progress, so a finished slot counts as occupied
  // whatever its progress says.
  if (finished) {
    currentProgressText.text = difficulty + " (" + time + ")";
    campaignedFinishedText.text = Services::Text("Campaign Finished");
    campaignedFinishedText.shown = true;
    titleText.shown = false;
    showPreview();
    SetShown(deleteButton, true);
    isActiveSaveSlot = true;
  } else if (progress < 0) {
    // Negative progress means an empty slot: there is nothing to delete, and Press will start a
    // new campaign.
    isActiveSaveSlot = false;
    SetShown(deleteButton, false);
    titleText.text = Services::Text("New Campaign");
    currentProgressText.text = "";
  } else {
    isActiveSaveSlot = true;
    currentProgressText.text = Services::Text("Level") + " " + std::to_string(progress) + " (" + difficulty + ")";
    SetShown(deleteButton, true);
    titleText.text = Services::Text("Continue Campaign") + " (" + time + ")";
    showPreview();
  }
  Present();
}

void SaveSlot::Present() {
  auto present = [](engine::Text* view, const Label& label) {
    if (!view) return;
    view->SetText(label.text);
    view->object().SetActive(label.shown);
  };
  present(currentProgressView, currentProgressText);
  present(campaignedFinishedView, campaignedFinishedText);
  present(titleView, titleText);
}

void SaveSlot::Press() {
  const int slot = SlotNumber();
  if (isActiveSaveSlot) {
    // The slot is selected before Load, which takes no slot argument.
    CampaignData::SetSaveSlot(slot);
    CampaignData::Load();
    Services::Get().AdLevelChoose();
    Services::Get().LoadLevel("Map", false, 0.5f);
  } else {
    CampaignData::SetSaveSlot(slot);
    Services::Get().AdCom();
    Services::Get().StartNewCampaignButton();
  }
}

void SaveSlot::Delete() {
  SetShown(confirmDeletion, true);
  SetShown(deleteButton, false);
}

void SaveSlot::CancelDelete() {
  SetShown(confirmDeletion, false);
  SetShown(deleteButton, true);
}

void SaveSlot::ConfirmDelete() {
  CampaignData::DeleteSaveSlot(SlotNumber());
  // Show also hides the confirmation and refreshes isActiveSaveSlot, on which the next Press
  // depends.
  Show();
}

}  // namespace veloria
