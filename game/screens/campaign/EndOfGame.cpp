/*
 * Shows the results of a finished campaign and pays its gem bonus. EndOfGame fills the texts once
 * at the start and then only waits for a way out. EndOfGameGemsReward works beside it: it pays at
 * its own start, keeps the balances from before and after, and later hands both to the flying
 * gems, which merely replay a payment already stored.
 */
#include "game/screens/campaign/EndOfGame.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/screens/campaign/GemRewardEffect.h"

namespace veloria {

// Rounds down to whole seconds: 125.7 gives "02:05" and 6000 gives "100:00". Negative input counts
// as 0.
std::string EndOfGame::FormatTime(double seconds) {
  if (seconds < 0) seconds = 0;
  const long long minutes = static_cast<long long>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60)));
  auto pad = [](long long v) { return (v <= 9 ? "0" : "") + std::to_string(v); };
  return pad(minutes) + ":" + pad(rest);
}

void EndOfGame::OnStart() {
  world().clock().SetTimeScale(1);
  if (difficlty) difficlty->SetText(CampaignData::DifficultyToString(CampaignData::difficulty));
  if (timeToFinish) timeToFinish->SetText(FormatTime(CampaignData::time));
  const bool tracked = CampaignData::isTrackingTotalPlayTime;
  if (totalPlayTime) totalPlayTime->SetActive(tracked);
  // The whole play time: the won battles (time) and the lost and restarted ones (totalTime).
  if (tracked && totalTimeToFinish) totalTimeToFinish->SetText(FormatTime(CampaignData::time + CampaignData::totalTime));
  ShopData::Load();
  if (gemsCount) gemsCount->SetText(std::to_string(ShopData::GetGems()));
  Services::Get().StartFadeOut();
}

void EndOfGame::OnFrame() {
  if (engine::Input::BackKeyDown()) BackToMainMenu();
}

void EndOfGame::BackToMainMenu() { world().LoadScene("MainMenu"); }

void EndOfGame::BackToMap() { world().LoadScene("Map"); }

int EndOfGameGemsReward::Amount(int difficulty) {
  switch (difficulty) {
    case 0: return 500;
    case 1: return 1000;
    case 2: return 1500;
    default: return 0;
  }
}

void EndOfGameGemsReward::OnStart() {
  engine::Store& store = engine::Store::Instance();
  const std::string key = StoreKey(CampaignData::difficulty);
  // The mark is kept per difficulty, so finishing on another one still pays. Once paid, the object
  // hides itself and no gems fly.
  if (store.GetInt(key, 0) == 1) {
    object().SetActive(false);
    return;
  }
  // Paid and marked now, in one transaction, so leaving before the pictures fly cannot lose
  // the bonus and a crash cannot pay it twice.
  {
    // The inner block ends the batch before the fly-in is scheduled.
    engine::StoreBatch batch;
    ShopData::Load();
    // Read on both sides of the payment because the stored balance no longer shows the old value
    // when the effect starts.
    before_ = ShopData::GetGems();
    ShopData::GiveGems(Amount(CampaignData::difficulty), false);
    after_ = ShopData::GetGems();
    store.SetInt(key, 1);
    store.Save();
  }
  Invoke(
      FLY_IN_DELAY, [this] { StartGemRewardEffect(world(), before_, after_); }, true);
}

}  // namespace veloria
