#include "game/screens/MainMenu.h"

#include <SDL.h>

#include "engine/audio/MenuMusic.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/ShopData.h"
#include "game/progress/SoundSettingsData.h"
#include "game/controls/UserInterface.h"
#include "game/screens/DebugController.h"
#include "game/screens/ExitPanel.h"
#include "game/screens/IOSMainMenu.h"
#include "game/screens/LanguageSelectMenu.h"
#include "game/screens/RateMenu.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/SettingsPanel.h"

namespace veloria {

using namespace screens;

void MainMenu::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "MainMenu");
  auto& menu = root.AddComponent<MainMenu>();
  Title(root, "menu_title", -150).fontSize = 120;
  Label(Node(root, "Tagline", {0.5f, 1}, {0, -250}, {1200, 60}), fonts::BODY, engine::TextAlign::CENTRE,
        colors::TEXT)
      .SetTerm("menu_tagline");

  struct Entry {
    const char* name;
    const char* term;
    Color color;
    void (MainMenu::*action)();
  };
  const Entry column[] = {
      {"PlayButton", "menu_campaign", colors::GREEN, &MainMenu::PlayButton},
      {"PlayMenuButton", "menu_more_modes", colors::BUTTON, &MainMenu::PlayMenuButton},
      {"PlayTournamentButton", "menu_tournament", colors::BUTTON, &MainMenu::PlayTournamentButton},
      {"StoreButton", "menu_shop", colors::BLUE, &MainMenu::StoreButton},
      {"AchievementsButton", "menu_achievements", colors::BUTTON, &MainMenu::AchievementsButton},
  };
  SceneObject& buttons = Node(root, "Buttons", {0.5f, 0.5f}, {0, -45}, {600, 560});
  for (size_t i = 0; i < std::size(column); ++i) {
    const Entry& e = column[i];
    auto action = e.action;
    MenuButton(buttons, e.name, {0.5f, 1}, {0, -50 - 112.0f * static_cast<float>(i)}, {580, 96}, e.term, e.color)
        .onClick.AddListener([&menu, action] { (menu.*action)(); });
  }
  // Without a tournament scene in this build the button says so instead of doing nothing.
  if (!world.scenes().Has("Tournament")) {
    SceneObject* tournament = buttons.FindChild("PlayTournamentButton");
    tournament->GetComponent<engine::Button>()->SetInteractable(false);
    tournament->FindChild("Label")->GetComponent<engine::Text>()->SetTerm("menu_tournament_coming");
  }

  SceneObject& row = Node(root, "Row", {0.5f, 0}, {0, 150}, {1500, 100});
  MenuButton(row, "EncylopediaButton", {0.5f, 0.5f}, {-555, 0}, {340, 90}, "menu_guide").onClick.AddListener([&menu] {
    menu.EncylopediaButton();
  });
  MenuButton(row, "CreditsButton", {0.5f, 0.5f}, {-185, 0}, {340, 90}, "menu_credits").onClick.AddListener([&menu] {
    menu.CreditsButton();
  });
  MenuButton(row, "SettingsButton", {0.5f, 0.5f}, {185, 0}, {340, 90}, "menu_settings").onClick.AddListener([&menu] {
    menu.settingsPanel->ShowPanel();
  });
  MenuButton(row, "QuitButton", {0.5f, 0.5f}, {555, 0}, {340, 90}, "menu_quit", colors::RED).onClick.AddListener([&menu] {
    menu.exitPanel->QuitGame();
  });
  // The quit panel is the main menu's way back (Escape asks to leave).
  row.FindChild("QuitButton")->GetComponent<engine::Button>()->isCancelButton = true;

  SceneObject& notice = Node(root, "Notice", {0.5f, 0}, {0, 240}, {1500, 60});
  Label(notice, fonts::BODY, engine::TextAlign::CENTRE, colors::GOLD_TEXT);
  notice.AddComponent<SetInActiveAfterTime>().secondsToWait = 3;
  notice.SetActive(false);
  menu.notice = &notice;
  Label(Node(root, "KeysHint", {0.5f, 0}, {0, 50}, {1600, 50}), fonts::SMALL, engine::TextAlign::CENTRE,
        colors::MUTED_TEXT)
      .SetTerm("menu_keys_hint");
  // Development runs (--debug) get the level list in the top-right corner.
  if (UserInterface::debugCommandsEnabled) {
    engine::Button& open = MenuButton(root, "DebugButton", {1, 1}, {-170, -70}, {280, 90}, "debug_title", colors::RED);
    DebugController& debug = DebugController::Build(root);
    open.onClick.AddListener([&debug] { debug.object().SetActive(true); });
  }
  // Sign-in and the leaderboard exist only with a game service; the rate prompt only with a store.
  IOSMainMenu::Build(root);
  LanguageSelectMenu::Build(root, root);
  menu.rateMenu = &RateMenu::Build(root);
  // Last, so the dialogs draw over everything else of the menu.
  menu.settingsPanel = &SettingsPanel::Build(root);
  menu.exitPanel = &ExitPanel::Build(root);
}

bool MainMenu::HasSeenTheTutorial() { return engine::Store::Instance().GetInt(TUTORIAL_SEEN_KEY, 0) == 1; }

void MainMenu::OnStart() {
  LoadingScreen::Init();
  // A player reading the guide or the credits is not idle.
  SDL_DisableScreenSaver();
  ShopData::Load();
  engine::SoundManager::Init();
  world().clock().SetTimeScale(1);
  SoundSettingsData::ApplyToMixer(SoundSettingsData::SNAPSHOT_TRANSITION_SECONDS);
  if (rateMenu) rateMenu->Init();
}

void MainMenu::Go(const std::string& scene) {
  if (!world().scenes().Has(scene)) {
    engine::Log::Info("main menu: no scene named \"" + scene + "\" in this build");
    Say("menu_not_ready");
    return;
  }
  GoTo(scene);
}

void MainMenu::Say(const std::string& term) {
  if (!notice) return;
  notice->GetComponent<engine::Text>()->SetTerm(term);
  notice->SetActive(false);
  notice->SetActive(true);
}

void MainMenu::PlayButton() { Go("CampaignMenu"); }

void MainMenu::PlayTournamentButton() {
  if (HasSeenTheTutorial()) {
    Go("Tournament");
  } else {
    Say("menu_tournament_locked");
  }
}

void MainMenu::EncylopediaButton() { Go("GameGuide"); }

void MainMenu::AchievementsButton() { Go("Achievements"); }

void MainMenu::PlayMenuButton() {
  Services::Get().AdInGamePause();
  engine::MenuMusic::RemoveCurrent();
  Go("PlayMenu");
}

void MainMenu::StoreButton() {
  if (!world().scenes().Has("Shop")) {
    Say("menu_not_ready");
    return;
  }
  engine::MenuMusic::RemoveCurrent();
  GoTo("Shop");
}

void MainMenu::CreditsButton() { Go("Credits"); }

void MainMenu::MusicToggle() { SoundSettingsData::ApplyToMixer(SoundSettingsData::SNAPSHOT_TRANSITION_SECONDS); }

}  // namespace veloria
