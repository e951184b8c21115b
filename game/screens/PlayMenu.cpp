/*
 * Builds the play menu and handles its buttons. Build lays out one card per mode from a table,
 * then a hidden confirmation dialog, and wires each button to a method of the one PlayMenu
 * component on the screen's root. Most choices leave through GoTo. The tournament button first
 * checks whether the tutorial was seen: if so it goes straight on, otherwise it opens the dialog,
 * whose Continue button loads the tournament and whose Cancel button hides the dialog again.
 */
#include "game/screens/PlayMenu.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/Services.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

namespace {

// Each mode's emblem: crossed swords for the campaign, a moon over graves for the night, a
// cup for the tournament.
engine::SpriteRef Emblem(int mode) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 200, 200};
  const Color steel{0.82f, 0.84f, 0.88f, 1}, wood{0.55f, 0.36f, 0.18f, 1}, gold{0.95f, 0.78f, 0.25f, 1};
  switch (mode) {
    case 0:
      s->shapes.Line({40, 30}, {165, 170}, 12, steel);
      s->shapes.Line({160, 30}, {35, 170}, 12, steel);
      s->shapes.Line({55, 70}, {95, 35}, 10, wood);
      s->shapes.Line({145, 70}, {105, 35}, 10, wood);
      break;
    case 1: {
      s->shapes.Circle({120, 140}, 45, {0.92f, 0.92f, 0.82f, 1});
      // The dark disc is laid over the pale one, up and to the right, so that a crescent remains;
      // the order of the two matters.
      s->shapes.Circle({140, 155}, 40, {0.14f, 0.13f, 0.12f, 1});
      const Vec2 grave[5] = {{40, 20}, {90, 20}, {90, 80}, {65, 100}, {40, 80}};
      s->shapes.Polygon(grave, 5, {0.5f, 0.5f, 0.55f, 1});
      const Vec2 grave2[5] = {{120, 20}, {160, 20}, {160, 65}, {140, 80}, {120, 65}};
      s->shapes.Polygon(grave2, 5, {0.45f, 0.45f, 0.5f, 1});
      break;
    }
    default: {
      const Vec2 cup[6] = {{50, 170}, {150, 170}, {140, 110}, {110, 80}, {90, 80}, {60, 110}};
      s->shapes.Polygon(cup, 6, gold, 3, {0.6f, 0.42f, 0.08f, 1});
      s->shapes.Line({100, 80}, {100, 40}, 14, gold);
      s->shapes.Line({60, 30}, {140, 30}, 16, gold);
      break;
    }
  }
  return s;
}

}  // namespace

void PlayMenu::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "PlayMenu");
  auto& menu = root.AddComponent<PlayMenu>();
  Title(root, "play_title");
  // The qualifier is needed: inside this class, plain BackButton would name the member method and
  // hide the kit's function.
  screens::BackButton(root, [&menu] { menu.BackButton(); });
  struct Mode {
    const char* name;
    const char* term;
    const char* description;
    Color color;
    // A pointer to a member function lets the loop below wire every card in the same way.
    void (PlayMenu::*action)();
  };
  // The order of the rows sets both the position of a card and its emblem, because the index is
  // passed to Emblem as the mode. Moving a row means moving its case there too.
  const Mode modes[] = {
      {"PlayButton", "play_campaign", "play_campaign_desc", colors::GREEN, &PlayMenu::PlayButton},
      {"EndlessRotlingsButton", "play_endless", "play_endless_desc", colors::BLUE, &PlayMenu::EndlessRotlingsButton},
      {"PlayTournamentButton", "play_tournament", "play_tournament_desc", colors::RED, &PlayMenu::PlayTournamentButton},
  };
  for (size_t i = 0; i < std::size(modes); ++i) {
    const Mode& m = modes[i];
    // Gives x of -560, 0 and 560. The cards are 500 wide, which leaves 60 between neighbours; a
    // fourth row would land at 1120 and need new spacing.
    const float x = -560.0f + 560.0f * static_cast<float>(i);
    SceneObject& card = Panel(root, std::string(m.name) + "Card", {500, 560}, {x, -20});
    Picture(Node(card, "Emblem", {0.5f, 0}, {0, 150}, {200, 200}), Emblem(static_cast<int>(i))).raycastTarget = false;
    engine::Text& about = Label(Node(card, "About", {0.5f, 1}, {0, -200}, {440, 120}), fonts::BODY);
    about.wrap = true;
    about.SetTerm(m.description);
    // Copied so that the listener holds the pointer itself. The table is local to Build and is
    // gone by the time a button is pressed, so capturing m by reference would dangle.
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
  // Kept for PlayTournamentButton, which has no other handle on the dialog; both users test it for
  // null.
  menu.areYouSureForTournamentMenu = &sure;
}

void PlayMenu::OnStart() {
  // Dialog already builds it hidden; this makes sure that the menu starts with it closed.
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
  // A player who has seen the tutorial skips the question, and the dialog stays hidden.
  if (MainMenu::HasSeenTheTutorial()) {
    GoTo("Tournament");
    return;
  }
  Services::Get().AdCom();
  if (areYouSureForTournamentMenu) areYouSureForTournamentMenu->SetActive(true);
}

void PlayMenu::ContinueToTournament() {
  // This path loads through the world directly and not through GoTo, so it checks the name itself:
  // if the scene is not registered, it logs an error and the menu stays as it is.
  if (!world().scenes().Has("Tournament")) {
    engine::Log::Error("no scene named \"Tournament\"");
    return;
  }
  world().LoadScene("Tournament");
}

}  // namespace veloria
