// The battle screen's overlay: gold and population, one build button per soldier type the
// level allows (with its queue count, build timer and cancel), the three stance toggles, the
// five direct-control panels, the speed and pause buttons, the shortage notice and the pause,
// win and defeat screens. It is the battle's BattleHud.
#pragma once

#include <array>
#include <string>

#include "engine/core/Instance.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/units/Unit.h"

namespace engine {
class Button;
class Canvas;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace veloria {

class ArcherControls;
class Controls;
class HudUnitButton;

class Hud : public BattleHud, public engine::SingleInstance<Hud> {
 public:
  static constexpr int BUILD_BUTTON_COUNT = 6;
  // The build buttons' fixed order.
  static constexpr std::array<Unit::Type, BUILD_BUTTON_COUNT> BUILD_TYPES = {
      Unit::MINER, Unit::BLADEKIN, Unit::ARCHER, Unit::HOPLAN, Unit::HEXMAR, Unit::GIANT};
  // The build buttons' size and spacing in the row (canvas units).
  static constexpr float BUILD_BUTTON_WIDTH = 140, BUILD_BUTTON_GAP = 10;
  // Seconds the gold or population read-out flashes after a refused build.
  static constexpr float NOT_ENOUGH_FLASH = 0.6f;

  // ---- Fields (scene references, set by the HUD builder) ----
  engine::Text* gold = nullptr;
  engine::Text* population = nullptr;
  Controls* bladekinControls = nullptr;
  Controls* minerControls = nullptr;
  Controls* hoplanControls = nullptr;
  ArcherControls* archerControls = nullptr;
  Controls* hexmarControls = nullptr;
  Controls* currentControls = nullptr;
  engine::SceneObject* pauseMenu = nullptr;
  engine::SceneObject* unitUnlockedMenu = nullptr;
  engine::SceneObject* winScreen = nullptr;
  engine::SceneObject* defeatScreen = nullptr;
  engine::SceneObject* endlessRotlingsDefeatScreen = nullptr;
  std::array<engine::Button*, BUILD_BUTTON_COUNT> unitBuildButtons{};
  engine::Button* deselectButton = nullptr;
  engine::SceneObject* selectedUnit = nullptr;
  engine::Toggle* attackButton = nullptr;
  engine::Toggle* defendButton = nullptr;
  engine::Toggle* garrisonButton = nullptr;
  engine::SceneObject* goldReadout = nullptr;        // flashes on "NotEnough"
  engine::SceneObject* populationReadout = nullptr;
  engine::SceneObject* inventoryHud = nullptr;
  engine::SceneObject* swipeAnimation = nullptr;
  engine::SceneObject* skipTutorialButton = nullptr;
  engine::SceneObject* tapPrompt = nullptr;
  engine::SceneObject* personalityMessage = nullptr;
  engine::Text* personalityText = nullptr;
  engine::SceneObject* restartButton = nullptr;
  // Desktop additions.
  engine::Canvas* canvas = nullptr;
  engine::SceneObject* canvasRoot = nullptr;  // the canvas object: every HUD part sits under it
  engine::SceneObject* stancesRow = nullptr;
  engine::SceneObject* buildButtonsRow = nullptr;
  engine::Button* speedButton = nullptr;
  engine::Text* speedText = nullptr;
  engine::Button* pauseButton = nullptr;
  engine::Text* selectedUnitName = nullptr;
  engine::SceneObject* notEnoughNotice = nullptr;
  engine::Text* notEnoughText = nullptr;
  engine::Text* winTitle = nullptr;
  engine::Text* winTime = nullptr;
  engine::Text* winGems = nullptr;
  engine::Text* winMessage = nullptr;
  // The beaten opponent's face on the tournament win screen: one child per opponent met,
  // named after its type.
  engine::SceneObject* tournamentModeProfiles = nullptr;
  engine::SceneObject* fightButton = nullptr;  // closes the start scroll

  // ---- Operations ----
  void UpdateHud() override;
  void UpdateHudForLockedUnits() override;
  void BuildMiner() { Build(Unit::MINER); }
  void BuildBladekin() { Build(Unit::BLADEKIN); }
  void BuildArcher() { Build(Unit::ARCHER); }
  void BuildHoplan() { Build(Unit::HOPLAN); }
  void BuildHexmar() { Build(Unit::HEXMAR); }
  void BuildGiant() { Build(Unit::GIANT); }
  void Build(Unit::Type type);
  void UnitBuildSound();
  void Defend(bool isDefend);
  void Attack(bool isAttack);
  void Garrison(bool isGarrison);
  void ActivateUnitControls(Unit::Type type);
  void HideUnitControls();
  // The price written on a type's build button ("" when the type has no unit data).
  static std::string PriceText(Unit::Type type);
  static std::string PopulationText(int population, int limit);

  // Desktop: the speed control (1x, 2x, 4x) and the pause button.
  void CycleSpeed();
  void SetSpeed(int speed);
  void RequestPause();
  // The player's tap on the start scroll (or Enter): the battle begins.
  void CloseStartScroll();
  // Keeps the centred rows clear of the corner panels at any window shape: a row that would
  // run under its neighbours moves into the gap between them, and shrinks if it must.
  void FitRows();
  // Shows the shortage notice (a term) for a moment.
  void ShowNotice(const std::string& term);

  // ---- BattleHud ----
  void SetPanelShown(Panel panel, bool shown) override;
  void ShowPersonalityMessage(const std::string& text) override;
  bool IsPanelShown(Panel panel) const override;
  void HideAllChildren() override;
  void SetWinText(WinText which, const std::string& text) override;
  // A won night shows no campaign time; its gem counter stays as the night's own gem text.
  void SetWinPartShown(WinPart part, bool shown) override;
  void ShowTournamentProfile(const std::string& lowerName) override;
  void SetInputEnabled(bool enabled) override;
  void NotEnough(bool isGold) override;
  engine::Vec3 ButtonPosition(Button button) const override;
  void SetInteractionsEnabled(bool enabled) override;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* PanelObject(Panel panel) const;
  std::array<Controls*, 5> AllControls() const;
  double goldFlashUntil_ = -1, populationFlashUntil_ = -1, noticeUntil_ = -1;
  int shownGold_ = -1, shownPopulation_ = -1;
};

// The shortage panel the battle shows when gold or population runs short: the HUD's notice.
class HudShortagePanel : public ShortagePanel {
 public:
  void ShowPanel(const std::string& term, bool isGold) override {
    if (Hud::instance) Hud::instance->ShowNotice(term);
  }
};

}  // namespace veloria
