/*
 * Switches the tournament scene between its boards and carries out what their buttons ask for.
 * TournamentData holds the state, and ShowRelevantScreen turns it into visible objects: it hides
 * the boards, then shows those that fit. Actions that change the data, such as skipping the wait,
 * call it again afterwards, while ShowLadder is the one path that puts up the ladder. The scene
 * objects are pointers filled in by Build, and OnStart must load the saved data before the first
 * board is chosen.
 */
#include "game/screens/tournament/TournamentMenu.h"

#include "engine/audio/MenuMusic.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/progress/TournamentData.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdShow.h"

namespace veloria {

namespace {

using TD = TournamentData;

// Accepts null, so a board that was never assigned is passed over instead of crashing the switch.
void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The menus' theme is one object carried across scenes: looked up whenever it is switched.
void Music(bool on) {
  engine::MenuMusic* music = engine::MenuMusic::instance;
  engine::MusicPlayer* player = music ? music->object().GetComponent<engine::MusicPlayer>() : nullptr;
  if (!player) return;
  if (on) player->UnPause();
  else player->Pause();
}

}  // namespace

void TournamentMenu::OnStart() {
  engine::Clock::SetScale(1);
  // Both loads come before ShowRelevantScreen and UpdateCrowns, which read the tournament state
  // and crown counts straight from the loaded data.
  ShopData::Load();
  TD::Load();
  ShowRelevantScreen();
  // HideScreens does not touch the trophy room, so it has to be closed here on its own.
  Show(trophyRoom, false);
  UpdateCrowns();
}

void TournamentMenu::UpdateCrowns() {
  if (crownsText) crownsText->SetText(std::to_string(TD::crownsNormal));
  if (normalCrowns) normalCrowns->SetText(std::to_string(TD::crownsNormal));
  if (hardCrowns) hardCrowns->SetText(std::to_string(TD::crownsHard));
  if (insaneCrowns) insaneCrowns->SetText(std::to_string(TD::crownsInsane));
}

// Clears the way for one board and restores the back button and the top-right menu, which
// ShowLadder turns off. The main canvas and the trophy room are left as they are.
void TournamentMenu::HideScreens() {
  for (engine::SceneObject* o : {winLossCanvas, avatarSelection, tournamentScreen, timerScreen, tournamentBoard,
                                 resumeScreen, startScreen})
    Show(o, false);
  Show(backButton, true);
  Show(topRightMenu, true);
}

void TournamentMenu::ShowRelevantScreen() {
  HideScreens();
  if (notice) notice->SetText("");
  Show(mainCanvas, true);
  // The music is switched on before the state is examined, so a result that paused it earlier does
  // not leave the other boards silent. Only the WIN_LOSS case pauses it again.
  Music(true);
  switch (TD::GetTournamentState()) {
    case TD::WAITING:
      Show(timerScreen, true);
      Show(tournamentBoard, true);
      AdShow::AdCom();
      break;
    case TD::READY_TO_START:
      Show(startScreen, true);
      Show(tournamentBoard, true);
      AdShow::AdCom();
      break;
    case TD::IN_PROGRESS:
      // Coming from any scene but the main menu, such as a battle, leads straight to the ladder.
      // Coming from the main menu stops first at the resume board with its difficulty and round.
      if (Services::Get().PreviousLevel() != "MainMenu") {
        ShowLadder();
      } else {
        if (resumeText) {
          const bool zh = Services::Get().IsChinese();
          resumeText->SetText(zh ? CampaignData::DifficultyToStringCh(TD::difficulty) + " · " + TD::GetTournamentRoundCh()
                                 : CampaignData::DifficultyToString(TD::difficulty) + " · " + TD::GetTournamentRound());
        }
        Show(resumeScreen, true);
        Show(tournamentBoard, true);
        AdShow::AdCom();
      }
      break;
    case TD::WIN_LOSS:
      Show(winLossCanvas, true);
      Music(false);
      AdShow::AdWin();
      break;
  }
}

void TournamentMenu::ShowLadder() {
  HideScreens();
  Show(tournamentScreen, true);
  // These two must follow HideScreens, which has just turned both on. The ladder has a menu button
  // of its own.
  Show(backButton, false);
  Show(topRightMenu, false);
  AdShow::AdCom();
}

void TournamentMenu::StartTournament(int difficulty) {
  AdShow::AdCom();
  TD::StartTournament(difficulty);
  ShowLadder();
}

void TournamentMenu::SkipTimer() {
  // The price is read before the attempt, so the refusal below can still name it.
  const int cost = TD::GemCostToSkip();
  if (TD::SkipWaitingWithGems()) {
    // The board is switched before the message is set, because ShowRelevantScreen empties the
    // notice.
    ShowRelevantScreen();
    // A failed skip is reported only while the state is still WAITING; if the wait is no longer
    // running, no gems are asked for.
    Say("Congratulations on successfully skipping the waiting time!", "恭喜您成功跳过等待时间!");
  } else if (TD::GetTournamentState() == TD::WAITING) {
    Say("You need " + std::to_string(cost) + " gems to skip the wait.", "需要 " + std::to_string(cost) + " 颗宝石才能跳过等待。");
  }
}

void TournamentMenu::Say(const std::string& english, const std::string& chinese) {
  // AdAlert takes the Chinese text first, the reverse of this method's own parameters.
  AdShow::AdAlert(chinese, english);
  if (notice) notice->SetText(Services::Get().IsChinese() ? chinese : english);
}

void TournamentMenu::ShowTrophyRoom() {
  AdShow::AdCom();
  UpdateCrowns();
  Show(trophyRoom, true);
}

void TournamentMenu::HideTrophyRoom() { Show(trophyRoom, false); }

void TournamentMenu::ShowAvatarSelection() { Show(avatarSelection, true); }

void TournamentMenu::HideAvatarSelection() {
  Show(avatarSelection, false);
  // The boards show the avatar that is kept.
  ShowRelevantScreen();
}

void TournamentMenu::OpenAchievements() { Services::Get().LoadLevel("Achievements", true, 0.5f); }

void TournamentMenu::OpenShop() { Services::Get().LoadLevel("Shop", false, 0.5f); }

void TournamentMenu::Back() {
  AdShow::AdHome();
  Services::Get().LoadLevel("MainMenu", true, 0.5f);
}

void TournamentMenu::OnFrame() {
  if (UserInterface::debugCommandsEnabled && engine::Input::GetKeyDown("N")) {
    // Development key: one round further, or the wait over.
    const TD::STATE state = TD::GetTournamentState();
    // The state is read once, before the step, so the checks that follow still know where the
    // player stood.
    if (state == TD::IN_PROGRESS) TD::ProgressToNextRound();
    else if (state == TD::WAITING) TD::SkipWaiting();
    const bool onLadder = tournamentScreen && tournamentScreen->activeSelf();
    ShowRelevantScreen();
    // ShowRelevantScreen may have chosen the resume board, so a player who was on the ladder is
    // put back there.
    if (onLadder && state == TD::IN_PROGRESS) ShowLadder();
  }
  // Everywhere else Escape presses the back button or a dialog's close button; the ladder hides
  // the back button, so it answers Escape itself.
  if (engine::Input::BackKeyDown() && tournamentScreen && tournamentScreen->activeInHierarchy()) Back();
}

}  // namespace veloria
