// The not-enough panel: its text, the held clock and the desktop's answer to a video.
#include "game/shop/NotEnoughPanel.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

void NotEnoughPanel::ShowPanel(const std::string& term, bool gold) {
  Services::Get().AdInGamePause();
  if (DescText) DescText->SetTerm(term);
  isGold = gold;
  Open();
}

void NotEnoughPanel::ShowPanel() {
  Services::Get().AdCom();
  Open();
}

void NotEnoughPanel::Open() {
  if (message) message->SetText("");
  // Shown twice in a row, it still remembers the pace from before the first.
  if (!holding_) {
    timeScaleBefore_ = engine::Clock::Scale();
    holding_ = true;
  }
  engine::Clock::SetScale(0);
  object().SetActive(true);
}

void NotEnoughPanel::HidePanel() {
  Release();
  object().SetActive(false);
}

void NotEnoughPanel::Release() {
  if (holding_) engine::Clock::SetScale(timeScaleBefore_);
  holding_ = false;
}

bool NotEnoughPanel::IsShown() const { return object().activeSelf(); }

void NotEnoughPanel::GetGold() {
  SoundHooks::PlayRandomSound("Error", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  if (message) message->SetTerm("shop_videos_not_available");
}

}  // namespace veloria
