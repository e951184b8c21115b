/*
 * Fills the development dialog: Build gathers and sorts the level names and wires the fixed
 * buttons, and OnStart turns the names into a grid of level buttons. A level button stores its
 * choice in Game::levelToLoad and changes scene, while the campaign and gem switches change their
 * data directly and write a log line.
 */
#include "game/screens/DebugController.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

DebugController& DebugController::Build(SceneObject& parent) {
  SceneObject& dialog = Dialog(parent, "DebugController", {1500, 900}, "debug_title");
  SceneObject& plate = DialogPlate(dialog);
  auto& debug = dialog.AddComponent<DebugController>();
  debug.levelContent = &Node(plate, "Levels", {0.5f, 1}, {0, -140}, {1400, 480}, {0.5f, 1});
  // The list comes from the registered templates, so a new level in this folder gets a button with
  // no change here.
  for (const engine::Template* t : engine::TemplateRegistry::Global().ListFolder("Levels"))
    debug.levelNames.push_back(t->name);
  // Level2 before Level10: by the number in the name, then by name.
  auto number = [](const std::string& n) {
    // Reads the first run of digits: Level12 gives 12, and a name without digits gives 0 and so
    // sorts ahead of Level1.
    size_t i = n.find_first_of("0123456789");
    return i == std::string::npos ? 0 : std::atoi(n.c_str() + i);
  };
  std::stable_sort(debug.levelNames.begin(), debug.levelNames.end(), [&](const std::string& a, const std::string& b) {
    return number(a) != number(b) ? number(a) < number(b) : a < b;
  });
  MenuButton(plate, "ResetCampaign", {0.5f, 0}, {-480, 200}, {420, 80}, "debug_reset", colors::RED).onClick.AddListener(
      [&debug] { debug.ResetCampaign(); });
  MenuButton(plate, "NextLevel", {0.5f, 0}, {0, 200}, {420, 80}, "debug_next").onClick.AddListener([&debug] {
    debug.NextLevel();
  });
  MenuButton(plate, "AddGems", {0.5f, 0}, {480, 200}, {420, 80}, "debug_gems", colors::BLUE).onClick.AddListener(
      [&debug] { debug.AddGems(); });
  engine::Button& back = MenuButton(plate, "Close", {0.5f, 0}, {0, 80}, {360, 80}, "settings_close", colors::GREEN);
  back.isCancelButton = true;
  back.onClick.AddListener([&dialog] { dialog.SetActive(false); });
  return debug;
}

void DebugController::OnStart() { MakeButtons(); }

// Clears the grid, walking a copy of the child list because destroying a child alters the real
// one, then adds one button per name.
void DebugController::MakeButtons() {
  if (!levelContent) return;
  // Old buttons go first, so a second start never doubles the list.
  for (SceneObject* child : std::vector<SceneObject*>(levelContent->children())) world().DestroyImmediate(*child);
  const int perRow = 6;
  for (size_t i = 0; i < levelNames.size(); ++i) {
    const std::string name = levelNames[i];
    // Six to a row: index 7 is column 1, row 1, at x = -575 + 230 = -345 and y = -50 - 100 = -150.
    const float x = -575.0f + 230.0f * static_cast<float>(i % perRow);
    const float y = -50.0f - 100.0f * static_cast<float>(i / perRow);
    engine::Button& b = MenuButton(*levelContent, name, {0.5f, 1}, {x, y}, {210, 80}, "", colors::BLUE, fonts::BODY);
    // A level name is not a localisation term, so the button is made with an empty term and the
    // name is written straight into its label.
    b.object().FindChild("Label")->GetComponent<engine::Text>()->SetText(name);
    // Captures the name by value, as the click comes after this loop's local copy has gone.
    b.onClick.AddListener([this, name] { LoadLevel(name); });
  }
}

void DebugController::LoadLevel(const std::string& level) {
  // Set before the scene change, since the choice travels in this static and not as an argument of
  // GoTo.
  Game::levelToLoad = level;
  GoTo("Game");
}

// Development switches: they act only in a run started with --debug, whatever calls them.
void DebugController::ResetCampaign() {
  if (!UserInterface::debugCommandsEnabled) return;
  CampaignData::Reset();
  engine::Log::Info("debug: campaign reset");
}

void DebugController::NextLevel() {
  if (!UserInterface::debugCommandsEnabled) return;
  CampaignData::NextLevel();
  engine::Log::Info("debug: campaign advanced to the next level");
}

void DebugController::AddGems() {
  if (!UserInterface::debugCommandsEnabled) return;
  ShopData::GiveGems(200, false);
  engine::Log::Info("debug: 200 gems added, " + std::to_string(ShopData::GetGems()) + " in all");
}

void DebugController::BackToMainMenu() { GoTo(MainMenu::SCENE); }

}  // namespace veloria
