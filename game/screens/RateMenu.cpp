#include "game/screens/RateMenu.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/host/SocialService.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/CampaignData.h"
#include "game/screens/AchievementPictures.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void RateMenu::Init() {
  if (!IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION) return;
  IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION = false;
  engine::Store& store = engine::Store::Instance();
  const int opened = store.GetInt(OPENED_KEY, 0);
  const int best = std::max({CampaignData::GetSaveSlotProgress(0), CampaignData::GetSaveSlotProgress(1),
                             CampaignData::GetSaveSlotProgress(2)});
  const bool asked = store.GetInt(ASKED_KEY, 0) != 0;
  // Without a store page the Rate button could not work: the prompt is not offered at all,
  // and the one chance is kept for a platform that has a store.
  const bool hasStore = !engine::SocialService::Instance().StoreLink().empty();
  if (opened > 3 && best > 4 && !asked && hasStore) {
    object().SetActive(true);
    store.SetInt(ASKED_KEY, 1);
  }
  store.SetInt(OPENED_KEY, opened + 1);
  store.Save();
}

void RateMenu::Rate() {
  engine::SocialService& service = engine::SocialService::Instance();
  service.OpenUrl(service.StoreLink());
  Close();
}

void RateMenu::Close() { object().SetActive(false); }

RateMenu& RateMenu::Build(engine::SceneObject& canvasRoot) {
  // A dialog: Escape (the back key) presses "Not now".
  engine::SceneObject& panelObject = Dialog(canvasRoot, "RateMenu", {900, 460}, "rate_title");
  engine::SceneObject& plate = DialogPlate(panelObject);
  auto& rate = panelObject.AddComponent<RateMenu>();
  engine::Text& message = Label(Node(plate, "Message", {0.5f, 0.5f}, {0, 20}, {800, 120}), 36);
  message.SetTerm("rate_message");
  message.wrap = true;
  MenuButton(plate, "RateButton", {0.5f, 0}, {-190, 90}, {320, 96}, "rate_now").onClick.AddListener([&rate] { rate.Rate(); });
  engine::Button& later = MenuButton(plate, "LaterButton", {0.5f, 0}, {190, 90}, {320, 96}, "rate_later");
  later.isCancelButton = true;
  later.onClick.AddListener([&rate] { rate.Close(); });
  return rate;
}

}  // namespace veloria
