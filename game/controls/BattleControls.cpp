/*
 * Swaps the battle's plain HUD for the one built on the "Hud" object and adds a "UserInterface"
 * object that carries the input components. InstallBattleControls needs a world that already holds
 * a Game and that object; otherwise it returns null before changing anything. The scene builder
 * registered below therefore builds the battle first.
 */
#include "game/controls/BattleControls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/controls/DesktopControls.h"
#include "game/controls/Hud.h"
#include "game/controls/HudBuilder.h"
#include "game/controls/Replay.h"
#include "game/controls/UserInterface.h"

namespace veloria {

namespace {
// A function-local static outlives each battle, so the pointer stored in the Game stays valid, and
// successive battles share the one panel.
HudShortagePanel& ShortagePanelOfTheHud() {
  static HudShortagePanel panel;
  return panel;
}
}  // namespace

Hud* InstallBattleControls(engine::World& world, bool recordReplay) {
  Game* game = world.FindComponent<Game>(true);
  engine::SceneObject* hudObject = world.FindByName("Hud", true);
  if (!game || !hudObject) return nullptr;
  // Taken before game->hud is overwritten, because the start scroll still has to be carried over
  // from it.
  BattleHud* plain = game->hud;
  Hud& hud = BuildHud(*hudObject);
  if (plain) {
    hud.startOfGameScroll = plain->startOfGameScroll;
    plain->SetEnabled(false);
  }
  game->hud = &hud;
  game->notEnoughPanel = &ShortagePanelOfTheHud();

  engine::SceneObject& hub = world.CreateObject("UserInterface");
  // The background view's events come before the hub's frame (a selecting tap's release is
  // not the first half of a double tap).
  hub.AddComponent<DesktopControls>();
  hub.AddComponent<UserInterface>();
  if (recordReplay) Replay::BattleStarted(world, Game::levelToLoad);
  return &hud;
}

void RegisterControlledBattleScene() {
  engine::SceneRegistry::Global().Register("Game", [](engine::World& world) {
    BuildBattleScene(world);
    InstallBattleControls(world);
  });
}

}  // namespace veloria
