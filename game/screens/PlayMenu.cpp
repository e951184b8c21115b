#include "game/screens/PlayMenu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void PlayMenu::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "PlayMenu");
  auto& menu = root.AddComponent<PlayMenu>();
  Title(root, "play_title");
  screens::BackButton(root, [&menu] { menu.BackButton(); });
  struct Mode {
    const char* name;
    const char* term;
    const char* description;
    Color color;
    void (PlayMenu::*action)();
  };
  const Mode modes[] = {
      {"PlayButton", "play_campaign", "play_campaign_desc", colors::GREEN, &PlayMenu::PlayButton},
      {"EndlessRotlingsButton", "play_endless", "play_endless_desc", colors::BLUE, &PlayMenu::EndlessRotlingsButton},
      {"PlayTournamentButton", "play_tournament", "play_tournament_desc", colors::RED, &PlayMenu::PlayTournamentButton},
  };
  for (size_t i = 0; i < std::size(modes); ++i) {
    const Mode& m = modes[i];
    const float x = -560.0f + 560.0f * static_cast<float>(i);
    SceneObject& card = Panel(root, std::string(m.name) + "Card", {500, 560}, {x, -20});
    engine::Text& about = Label(Node(card, "About", {0.5f, 1}, {0, -200}, {440, 260}), fonts::BODY);
    about.wrap = true;
    about.SetTerm(m.description);
    auto action = m.action;
    MenuButton(card, m.name, {0.5f, 1}, {0, -70}, {440, 100}, m.term, m.color, fonts::HEADING)
        .onClick.AddListener([&menu, action] { (menu.*action)(); });
  }
  SceneObject& sure = Dialog(root, "AreYouSureForTournament", {960, 480}, "play_sure_title");
  SceneObject& plate = DialogPlate(sure);
  engine::Text& question = Label(Node(plate, "Text", {0.5f, 0.5f}, {0, 20}, {860, 150}), fonts::BODY);
  question.wrap = true;
  question.SetTerm("play_sure_text");
  MenuButton(plate, "Continue", {0.5f, 0}, {-200, 90}, {340, 96}, "play_sure_continue", colors::GREEN)
      .onClick.AddListener([&menu] { menu.ContinueToTournament(); });
  engine::Button& cancel = MenuButton(plate, "Cancel", {0.5f, 0}, {200, 90}, {340, 96}, "play_sure_cancel");
  cancel.isCancelButton = true;
  cancel.onClick.AddListener([&sure] { sure.SetActive(false); });
  menu.areYouSureForTournamentMenu = &sure;
}

void PlayMenu::OnStart() {
  if (areYouSureForTournamentMenu) areYouSureForTournamentMenu->SetActive(false);
}

void PlayMenu::BackButton() {
  Services::Get().AdHome();
  GoTo(MainMenu::SCENE);
}

void PlayMenu::PlayButton() {
  Services::Get().AdInGamePause();
  GoTo("CampaignMenu");
}

void PlayMenu::EndlessRotlingsButton() { GoTo("EndlessRotlingsPlay"); }

void PlayMenu::PlayTournamentButton() {
  if (MainMenu::HasSeenTheTutorial()) {
    GoTo("Tournament");
    return;
  }
  Services::Get().AdCom();
  if (areYouSureForTournamentMenu) areYouSureForTournamentMenu->SetActive(true);
}

void PlayMenu::ContinueToTournament() {
  if (!world().scenes().Has("Tournament")) {
    engine::Log::Error("no scene named \"Tournament\"");
    return;
  }
  world().LoadScene("Tournament");
}

}  // namespace veloria
