/*
 * Fills the tournament's small boards from TournamentData, mostly once when a board is enabled;
 * the wait timer alone recomputes its texts every frame. The result screen also takes input: a
 * press on a won result goes to Collect, which clears the stored flag and reloads the tournament
 * scene. Widgets are optional throughout, so a board may leave any pointer null.
 */
#include "game/screens/tournament/TournamentBoards.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/progress/TournamentData.h"
#include "game/services/AdShow.h"
#include "game/services/KerolanAnalytics.h"

namespace veloria {

namespace {

using TD = TournamentData;

bool Chinese() { return Services::Get().IsChinese(); }

// Counts a finger in its first phase only, so one that is held or moving does not trigger
// anything.
bool TouchBegan() {
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::BEGAN) return true;
  return false;
}

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// ---- The wait ----

void TournamentWaitTimer::Refresh() {
  // Zero seconds means ready: the boards swap and the texts below stay as they were, unseen on the
  // hidden wait board.
  const int64_t s = TD::SecondsToWait();
  Show(readyToStartBoard, s == 0);
  Show(waitBoard, s != 0);
  if (s == 0) return;
  if (hoursText) hoursText->SetText(std::to_string(s / 3600));
  // Whole minutes left after the hours: 7500 s gives 7500 / 3600 = 2 hours and 125 - 120 = 5
  // minutes. Seconds are dropped, so the last 59 s read as 0 and 0.
  if (minutesText) minutesText->SetText(std::to_string(s / 60 - 60 * (s / 3600)));
  // The bar shrinks from 1 towards 0 as the wait runs down; without the casts the integer division
  // would give 0 for any wait shorter than the full one.
  if (barTransform) barTransform->SetLocalScale({static_cast<float>(s) / static_cast<float>(TD::SECONDS_TO_WAIT), 1, 1});
  if (gemsToSkipText) gemsToSkipText->SetText(std::to_string(TD::GemCostToSkip()));
}

// ---- The result ----

void TournamentWinLossScreen::OnEnable() {
  const bool won = TD::HasWonTournament();
  Show(winScreen, won);
  Show(lossScreen, !won);
  if (gemsToContinueText) gemsToContinueText->SetText(std::to_string(gemCostToContinue));
  Show(continueButton, false);
  if (lostInText) {
    const std::string round = Chinese() ? TD::GetTournamentRoundCh() : TD::GetTournamentRound();
    lostInText->SetText(Chinese() ? "你在" + round + "被淘汰了。" : "You were knocked out in the " + round + ".");
  }
  // The press that opened this screen must not also close it.
  shownThisFrame_ = true;
}

void TournamentWinLossScreen::OnFrame() {
  if (shownThisFrame_) {
    shownThisFrame_ = false;
    return;
  }
  // A press anywhere collects a win. A loss is left through GiveUp instead, so stray presses do
  // nothing there.
  if (!winScreen || !winScreen->activeInHierarchy()) return;
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown("Return") || TouchBegan())
    Collect();
}

void TournamentWinLossScreen::Collect() {
  // Cleared and saved before the scene loads, so the reloaded tournament no longer finds a result
  // to show.
  TD::shouldShowWinLoss = false;
  TD::Save();
  Services::Get().LoadLevel("Tournament", true, 0.5f);
}

void TournamentWinLossScreen::GiveUp() {
  Services::Get().LoadLevel("Tournament", true, 0.5f);
  KerolanAnalytics::ReportEvent("Give Up Tournament");
  TD::shouldShowWinLoss = false;
  TD::Save();
}

void TournamentWinLossScreen::ContinueAfterLosing() {
  // No reward videos here: the offer says so and nothing changes.
  AdShow::AdAlert("观看完整视频才能继续比赛!", "Watch the complete video to continue the competition!");
}

// ---- Small parts ----

void TournamentGemSelector::OnEnable() {
  // The three tests exclude each other, so at most one gem is visible, and none for a difficulty
  // outside 0 to 2.
  Show(normalGem, TD::difficulty == 0);
  Show(hardGem, TD::difficulty == 1);
  Show(insaneGem, TD::difficulty == 2);
}

void TournamentWinInfo::OnEnable() {
  if (difficulty)
    difficulty->SetText(Chinese() ? CampaignData::DifficultyToStringCh(TD::difficulty)
                                  : CampaignData::DifficultyToString(TD::difficulty));
  if (avatar) avatar->SetText(Chinese() ? TD::GetAvatarTypeCh() : TD::avatar);
  if (crownsTotal) crownsTotal->SetText(std::to_string(TD::TotalCrowns()));
}

void TournamentTrophyRoom::OnEnable() {
  TD::Load();
  // The order normal, hard, insane must match the slots of `counts` and `crowns`, which share the
  // index d.
  const int won[3] = {TD::crownsNormal, TD::crownsHard, TD::crownsInsane};
  for (size_t d = 0; d < 3; ++d) {
    if (counts[d]) counts[d]->SetText(std::to_string(won[d]));
    // A crown not yet won stands in shadow.
    if (crowns[d]) crowns[d]->color = won[d] > 0 ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.3f, 0.9f};
  }
  // Locked avatars are darkened but stay visible, so the room also shows what is left to win.
  for (auto& [name, image] : avatars)
    if (image) image->color = TD::IsAvatarUnlocked(name) ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.3f, 1};
}

}  // namespace veloria
