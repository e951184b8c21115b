/*
 * Lets the player pick an upgrade, buy it and see the result on the boxes and the figures.
 * SelectUpgrade stores the pick in selectedItem; Upgrade later spends on that pick, then refreshes
 * bars, achievements and figures. Bought levels and points live in CampaignData and are read
 * afresh each time, so no copy is kept here. The scene builder must fill in the widget pointers
 * and lists before OnStart runs.
 */
#include "game/screens/campaign/ArmoryMenu.h"

#include "game/modes/nights/BarricadeUpgrade.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/screens/campaign/PopEffect.h"
#include "game/shop/NotEnoughPanel.h"

namespace veloria {

namespace {

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

struct FullUpgrade {
  const char* achievement;
  std::vector<std::string> keys;
};

// Built on the first call: the entries copy CampaignData's strings, which might not be constructed
// yet if this list were a global initialised at start-up.
const std::vector<FullUpgrade>& FullUpgrades() {
  static const std::vector<FullUpgrade> list = {
      {"FULL_MINER", {CampaignData::U_MINER_BAG, CampaignData::U_MINER_PICKAXE}},
      {"FULL_FLETCHAN", {CampaignData::U_FLETCHAN_ARROW}},
      {"FULL_BLADEKIN", {CampaignData::U_BLADEKIN_SPEED, CampaignData::U_BLADEKIN_SWORD}},
      {"FULL_HOPLAN", {CampaignData::U_HOPLAN_SHIELD, CampaignData::U_HOPLAN_SPEAR, CampaignData::U_HOPLAN_HELMET}},
      {"FULL_GIANT", {CampaignData::U_GIANT_HEALTH}},
      {"FULL_HEXMAR", {CampaignData::U_HEXMAR_STUN, CampaignData::U_HEXMAR_SUMMON}},
      {"FULL_STATUE", {CampaignData::U_CASTLE_ARCHER, CampaignData::U_STATUE_HEALTH, CampaignData::U_STATUE_INCOME}},
  };
  return list;
}

UpgradeBox* BoxOf(engine::Button* button) { return button ? button->GetComponent<UpgradeBox>() : nullptr; }

}  // namespace

// Swaps the box to its finished look. A PopEffect is found only if it sits on the listed object
// itself, not on a child.
void UpgradeBox::SetUpgraded(bool skipAnimation) {
  for (auto* o : disableOnceUpgraded) SetShown(o, false);
  for (auto* o : enableOnceUpgraded) {
    SetShown(o, true);
    if (skipAnimation) continue;
    if (auto* pop = o->GetComponent<PopEffect>()) pop->Play();
  }
}

// CampaignData is loaded before anything else, since the buttons, figures and bars below are drawn
// from it. The description panel stays hidden until SelectUpgrade shows it.
void ArmoryMenu::OnStart() {
  CampaignData::Load();
  SetButtonStates();
  if (title) title->SetText("");
  if (description) description->SetText("");
  SetShown(descPanel, false);
  SetSlots();
  ShowUnitsAndUpgradesForLevel();
  UpdateUpgradeProgress("");
}

void ArmoryMenu::ShowNotEnough() {
  if (!notEnoughPanel) return;
  if (auto* panel = notEnoughPanel->GetComponent<NotEnoughPanel>())
    panel->ShowPanel();
  else
    SetShown(notEnoughPanel, true);
}

void ArmoryMenu::HideNotEnough() {
  if (!notEnoughPanel) return;
  if (auto* panel = notEnoughPanel->GetComponent<NotEnoughPanel>())
    panel->HidePanel();
  else
    SetShown(notEnoughPanel, false);
}

void ArmoryMenu::OnEnable() { SetShown(youHavePointsLeftToSpend, false); }

void ArmoryMenu::OnFrame() {
  // Written every frame, so no purchase has to tell the counter that it changed.
  if (upgradePoints) upgradePoints->SetText(std::to_string(CampaignData::upgradePoints));
  if (engine::Input::BackKeyDown()) {
    // A notice closes first; otherwise Escape leaves as the map button does.
    if (notEnoughPanel && notEnoughPanel->activeSelf())
      HideNotEnough();
    else if (youHavePointsLeftToSpend && youHavePointsLeftToSpend->activeSelf())
      youHavePointsLeftToSpend->SetActive(false);
    else
      MapButton();
    return;
  }
  // Development keys: a stray R would erase the slot, so only in a debug run.
  if (!UserInterface::debugCommandsEnabled) return;
  if (engine::Input::GetKeyDown("R")) {
    CampaignData::Reset();
    Redraw();
  } else if (engine::Input::GetKeyDown("N")) {
    CampaignData::NextLevel();
    Redraw();
  }
}

// For changes that bypass Upgrade: a new campaign level alters which boxes and figures show, not
// only how full the bars are.
void ArmoryMenu::Redraw() {
  SetButtonStates();
  SetSlots();
  ShowUnitsAndUpgradesForLevel();
  UpdateUpgradeProgress(selectedItem);
}

void ArmoryMenu::SetButtonStates() {
  if (endlessRotlingsBarricadeUpgrade)
    endlessRotlingsBarricadeUpgrade->SetInteractable(selectedItem != CampaignData::U_ENDLESS_BARRICADE);
  for (auto& b : upgradeButtons)
    if (b.button) b.button->SetInteractable(b.upgrade != selectedItem);
}

// The comparison is strict: a box with minLevel 4 is still hidden at level 4 and appears at level
// 5. The figures' limits are written out here by family, apart from the boxes' minLevel, so moving
// an unlock can mean changing both. A family without a test, such as "miner", shows at every
// level.
void ArmoryMenu::ShowUnitsAndUpgradesForLevel() {
  const int level = CampaignData::level;
  for (auto& b : upgradeButtons)
    if (b.button) b.button->object().SetActive(b.minLevel < level);
  for (auto& figure : figures) {
    bool shown = true;
    if (figure.family == "fletchan" || figure.family == "castle") shown = level > 1;
    if (figure.family == "hoplan") shown = level > 4;
    if (figure.family == "hexmar") shown = level > 6;
    if (figure.family == "giant") shown = level > 9;
    SetShown(figure.object, shown);
  }
}

bool ArmoryMenu::IsFullyUpgraded(const std::string& upgrade) {
  return CampaignData::GetUpgradeLevel(upgrade) == CampaignData::GetUpgradeMaxLevel(upgrade);
}

// With a maximum of 4, the sword at level 2 gives (2 - 1) / (4 - 1), a third, while another
// upgrade at level 2 gives a half. At level 0 nothing is taken off, so the sword's bar does not go
// below zero.
float ArmoryMenu::UpgradeFill(const std::string& upgrade) {
  const int level = CampaignData::GetUpgradeLevel(upgrade);
  const int max = CampaignData::GetUpgradeMaxLevel(upgrade);
  const int free = upgrade == CampaignData::U_BLADEKIN_SWORD && level > 0 ? 1 : 0;
  // Nothing left to buy counts as a full bar, which also avoids dividing by zero.
  if (max - free <= 0) return 1;
  return static_cast<float>(level - free) / static_cast<float>(max - free);
}

void ArmoryMenu::UpdateUpgradeProgress(const std::string& selected) {
  if (endlessRotlingsBarricadeUpgrade)
    if (auto* box = endlessRotlingsBarricadeUpgrade->GetComponent<EndlessRotlingsBarricadeUpgrade>()) box->Refresh();
  // The barricade has no entry in upgradeButtons, and its own box was refreshed above.
  if (selected == CampaignData::U_ENDLESS_BARRICADE) return;
  for (auto& b : upgradeButtons) {
    UpgradeBox* box = BoxOf(b.button);
    if (!box) continue;
    // The box matching `selected` plays its pop; other complete boxes take the finished look
    // silently.
    if (IsFullyUpgraded(b.upgrade)) box->SetUpgraded(b.upgrade != selected);
    const float fill = UpgradeFill(b.upgrade);
    for (engine::Image* image : box->fills) image->SetFillAmount(fill);
  }
}

void ArmoryMenu::SelectUpgrade(const std::string& upgrade) {
  selectedItem = upgrade;
  if (title) title->SetTerm(CampaignData::GetUpgradeTitle(upgrade));
  if (description) description->SetTerm(CampaignData::GetUpgradeDescription(upgrade));
  SetButtonStates();
  SoundHooks::PlayRandomSound("ArmoryClick", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  SetShown(descPanel, true);
}

void ArmoryMenu::Upgrade() {
  if (selectedItem == CampaignData::U_ENDLESS_BARRICADE && endlessRotlingsBarricadeUpgrade) {
    // The night store's barricade: one point, one night; nothing when it is bought already.
    auto* box = endlessRotlingsBarricadeUpgrade->GetComponent<EndlessRotlingsBarricadeUpgrade>();
    // A refused purchase alone does not raise the notice: the points must have run out too.
    if (box && !box->Buy() && CampaignData::upgradePoints <= 0) ShowNotEnough();
  } else if (!selectedItem.empty() && selectedItem != CampaignData::U_ENDLESS_BARRICADE) {
    // The barricade is kept out of this branch even when its button is not set, so it never goes
    // through the campaign purchase.
    CampaignData::Upgrade(selectedItem, [this] { ShowNotEnough(); });
    UpdateUpgradeProgress(selectedItem);
  }
  CheckUpgradeAchievements();
  SetSlots();
}

// Each set needs all its keys at maximum: a full shield and spear without the helmet do not earn
// FULL_HOPLAN. A finished set is reported again on every later call, so the hook has to accept
// repeats.
void ArmoryMenu::CheckUpgradeAchievements() {
  for (const FullUpgrade& full : FullUpgrades()) {
    bool all = true;
    for (const std::string& key : full.keys) all = all && IsFullyUpgraded(key);
    if (all) BattleHooks::Get().UnlockAchievement(full.achievement);
  }
}

// Hidden figures are dressed too, so they are right once their level shows them. Growth does not
// add up over repeated calls, as `dress` first puts the scale back to 1.
void ArmoryMenu::SetSlots() {
  for (auto& figure : figures)
    if (figure.dress) figure.dress();
}

void ArmoryMenu::ReadyButton() {
  if (CampaignData::upgradePoints <= 0) {
    MapButton();
    return;
  }
  Services::Get().AdCom();
  SetShown(youHavePointsLeftToSpend, true);
}

void ArmoryMenu::MapButton() {
  if (CampaignData::IsInEndlessRotlingsMode()) {
    // Both battle modes load the same "Game" scene, so the level is named before the load is
    // requested.
    Game::levelToLoad = "Endless Rotlings/EndlessRotlings";
    Services::Get().LoadLevel("Game", true, 0.5f);
  } else if (CampaignData::IsInTournamentMode()) {
    Services::Get().LoadLevel("Game", true, 0.5f);
  } else {
    Services::Get().LoadLevel("Map", true, 0.5f);
  }
}

void ArmoryMenu::ShopButton() { Services::Get().LoadLevel("Shop", true, 0.5f); }

void ArmoryMenu::BackButton() {
  Services::Get().AdHome();
  const std::string previous = Services::Get().PreviousLevel();
  if (previous == "Game") {
    // Never back into the battle just won: that would run its win (and pay) again.
    if (CampaignData::IsInTournamentMode())
      Services::Get().LoadLevel("Tournament", true, 0.5f);
    else if (CampaignData::IsInEndlessRotlingsMode())
      Services::Get().LoadLevel("EndlessRotlingsPlay", true, 0.5f);
    else
      Services::Get().LoadLevel("Map", true, 0.5f);
    return;
  }
  // With "Shop" as the previous scene this returns to the shop; with none recorded it falls back
  // to the main menu.
  Services::Get().LoadLevel(previous.empty() ? "MainMenu" : previous, true, 0.5f);
}

}  // namespace veloria
