/*
 * Shows gems, upgrade points and campaign progress on the map and, once the campaign is finished,
 * puts a selectable button on each map point. The read-outs are polled: they are rebuilt from
 * ShopData and CampaignData on every frame, so a change made elsewhere shows without any event.
 * The level buttons are built once at start, and a press only stores the chosen level in
 * CampaignData, where the map's flag picks it up.
 */
#include "game/screens/campaign/MapMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"

namespace veloria {

// The shop data is loaded before the first refresh, which reads the gem balance from it.
void MapMenu::OnStart() {
  ShopData::Load();
  Refresh();
}

void MapMenu::OnFrame() {
  Refresh();
  if (engine::Input::BackKeyDown()) Back();
}

// Each widget is optional, so a map built without one of them still updates the rest.
void MapMenu::Refresh() {
  const int gems = ShopData::GetGems();
  if (gemsText) gemsText->SetText(std::to_string(gems));
  if (upgradePointsText) upgradePointsText->SetText(std::to_string(CampaignData::upgradePoints));
  if (progressText) {
    const std::string difficulty = CampaignData::DifficultyToString(CampaignData::difficulty);
    progressText->SetText(CampaignData::isCampaignFinished
                              ? Services::Text("Campaign Finished") + " (" + difficulty + ")"
                              : Services::Text("Level") + " " + std::to_string(CampaignData::level) + " (" +
                                    difficulty + ")");
  }
  // The limit is inclusive: 19 gems hide the notice, 20 show it.
  if (gemsToSpendNotification) gemsToSpendNotification->SetActive(gems >= GEMS_NOTICE_FROM);
  if (upgradePointsToSpendNotification) upgradePointsToSpendNotification->SetActive(CampaignData::upgradePoints > 0);
}

void MapMenu::LoadArmory() { Services::Get().LoadLevel("Armory", true, 0.5f); }

void MapMenu::LoadShop() { Services::Get().LoadLevel("Shop", true, 0.5f); }

void MapMenu::Back() {
  Services::Get().AdHome();
  Services::Get().LoadLevel("MainMenu", true, 0.5f);
}

// Hides its whole object while the campaign is unfinished. Otherwise it makes one button per child
// of mapPoints, beside the template.
void CampaignFinishedMap::OnStart() {
  CampaignData::Load();
  if (!CampaignData::isCampaignFinished) {
    object().SetActive(false);
    return;
  }
  if (!buttonPrefab || !mapPoints) return;
  const auto* prefabRect = buttonPrefab->GetComponent<engine::RectTransform>();
  const auto* prefabImage = buttonPrefab->GetComponent<engine::Image>();
  int index = 0;
  for (engine::SceneObject* point : mapPoints->children()) {
    engine::SceneObject& b = world().CreateObject("Level" + std::to_string(index), buttonPrefab->parent());
    auto& rect = b.AddComponent<engine::RectTransform>();
    if (prefabRect) rect.sizeDelta = prefabRect->sizeDelta;
    if (const auto* at = point->GetComponent<engine::RectTransform>()) {
      // Both anchors collapse to the point's own anchor, so the same anchored position puts the
      // button right on it.
      rect.anchorMin = rect.anchorMax = at->anchorMin;
      rect.SetAnchoredPosition(at->anchoredPosition());
    }
    auto& image = b.AddComponent<engine::Image>();
    if (prefabImage) {
      image.sprite = prefabImage->sprite;
      image.color = prefabImage->color;
    }
    auto& button = b.AddComponent<engine::Button>();
    // The listener needs its own copy, because index keeps counting after this button is made.
    const int level = index;
    button.onClick.AddListener([level] { SelectLevel(level); });
    ++index;
  }
  buttonPrefab->SetActive(false);
}

void CampaignFinishedMap::SelectLevel(int levelIndex) {
  // Point 0 has a button too but is no level, so a press there picks level 1.
  CampaignData::finishedCampaignLevelSelected = std::clamp(levelIndex, 1, CampaignData::MAX_LEVEL);
  // Saved at once: the choice must survive leaving the map without a battle.
  CampaignData::Save();
}

}  // namespace veloria
