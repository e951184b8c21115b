/*
 * Runs a battle that begins as a guided lesson and turns into a defence until sunset. The current
 * step is a member function pointer: OnFrame calls it once per frame, and the step moves on
 * through Go, which also restarts timeInState. The steps teach the inventory, the gold rush and
 * the garrison, then EnterAmbush starts the open battle; SkipTutorial jumps there directly. Steps
 * repeat their message, arrow and camera hold every frame. Some slow the game towards a stop, so a
 * later step or EnterAmbush must resume time. hustlesToSubtract is 1 while the lesson's gift is
 * still unused.
 */
#include "game/levels/ambush/AmbushLevel.h"

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Game.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/Hud.h"
#include "game/controls/HudInventory.h"
#include "game/items/SpellCasting.h"
#include "game/levels/tutorial/LessonHud.h"
#include "game/levels/tutorial/TutorialArrow.h"
#include "game/progress/ShopData.h"
#include "game/units/Miner.h"

namespace veloria {

namespace {

constexpr ShopData::Item GOLD_RUSH = ShopData::Item::MINER_GOLD_RUSH;

Team* Friendly() { return Game::instance ? Game::instance->friendlyTeam.get() : nullptr; }
Team* Enemy() { return Game::instance ? Game::instance->enemyTeam.get() : nullptr; }

bool GoldRushActive() {
  Team* team = Friendly();
  return team && team->IsSpellActive(Miner::GOLD_RUSH_ITEM);
}

HudInventory* Inventory() { return HudInventory::instance; }

void SetShopButtonShown(bool shown) {
  if (HudInventory* inv = Inventory(); inv && inv->shopButton) lesson::SetShown(&inv->shopButton->object(), shown);
}

void SetBuildButtonsInteractable(bool interactable) {
  if (Hud* hud = lesson::TheHud())
    for (engine::Button* b : hud->unitBuildButtons) lesson::SetInteractable(b, interactable);
}

engine::SceneObject* ObjectOf(engine::Component* c) { return c ? &c->object() : nullptr; }

}  // namespace

// ---- Level ----

void AmbushLevel::LoadBackground() {
  Level::LoadBackground();
  sunset.Create();
}

void AmbushLevel::DestroyBackground() {
  Level::DestroyBackground();
  sunset.Destroy();
}

void AmbushLevel::OnStart() {
  state = &AmbushLevel::Begin;
  if (Game* game = Game::instance; game && game->backgroundMusic) {
    game->backgroundMusic->SetClip(beginingAudioLoop);
    game->backgroundMusic->Play();
  }
}

void AmbushLevel::OnDestroy() {
  // A gold rush handed out for the lesson and never cast goes back: a skipped or abandoned
  // ambush leaves the inventory as the player brought it.
  if (hustlesToSubtract == 1) {
    ShopData::ConsumeItem(GOLD_RUSH);
    hustlesToSubtract = 0;
  }
}

// The steps are listed by hand. A new step placed before the ambush must be added here, or the
// enemy's commander will act during it.
bool AmbushLevel::IsEnemyInHiding() const {
  return state == &AmbushLevel::Begin || state == &AmbushLevel::LetsGatherSomeResources ||
         state == &AmbushLevel::WhatIsTheInventory || state == &AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost;
}

void AmbushLevel::OnFrame() {
  // Until the ambush is sprung the enemy lies in hiding: its commander neither buys nor moves,
  // so the item lesson is not cut short by an early raid.
  std::unique_ptr<TeamCommander> hidden;
  // With the commander moved out, Level::OnFrame finds none for the enemy. The object itself is
  // kept, so its state survives the wait.
  if (IsEnemyInHiding()) hidden = std::move(enemyAi);
  Level::OnFrame();
  // This must come before the returns below: a commander left in the local pointer would be
  // destroyed with it.
  if (hidden) enemyAi = std::move(hidden);
  Game* game = Game::instance;
  if (!game || game->winningTeam) return;
  // The handed-out rush counts as used the moment the player's rush runs, whichever step.
  if (hustlesToSubtract == 1 && GoldRushActive()) hustlesToSubtract = 0;
  // The time is added after the step has run, so a step entered through Go first sees one frame's
  // delta rather than 0, for example 0.02.
  if (state) (this->*state)();
  timeInState += engine::Clock::Delta();
}

void AmbushLevel::UpdateWinCondition() {
  Game* game = Game::instance;
  if (!game) return;
  // The statue is tested first, so if it falls in the frame the sun sets, the battle is lost. The
  // enemy's statue plays no part here.
  if (game->friendlyStatue && game->friendlyStatue->IsDead()) {
    game->Lose();
  } else if (sunset.HasSet()) {
    game->Win();
  }
}

void AmbushLevel::Go(State next) {
  state = next;
  timeInState = 0;
}

void AmbushLevel::HoldLeftView() {
  // Half a screen is added so that the view's border, not its centre, lies on the edge: with the
  // edge at x = 0 and a screen 20 wide, the camera is held at 10. HoldRightView mirrors this.
  if (Game* game = Game::instance) FixCameraToPosition(ScreenEdge::RightX(game->screenEdgeLeft) + Game::ScreenWidth() / 2);
}

void AmbushLevel::HoldRightView() {
  if (Game* game = Game::instance) FixCameraToPosition(ScreenEdge::LeftX(game->screenEdgeRight) - Game::ScreenWidth() / 2);
}

void AmbushLevel::ShowOnlyTheGoldRush() {
  HudInventory* inv = Inventory();
  if (!inv) return;
  for (auto& [item, card] : inv->itemToButtons)
    if (item != GOLD_RUSH && card) lesson::SetShown(&card->object(), false);
}

bool AmbushLevel::IsInventoryOpen() const {
  HudInventory* inv = Inventory();
  // Without a toggle to read, inventoryAsked_ stands in for it, so the inventory lesson can also
  // be passed when there is no HUD.
  return inv && inv->toggle ? inv->toggle->isOn() : inventoryAsked_;
}

void AmbushLevel::OpenInventory() {
  HudInventory* inv = Inventory();
  if (inv && inv->toggle) {
    inv->toggle->SetIsOn(true);
  } else {
    inventoryAsked_ = true;
  }
}

std::string AmbushLevel::StateName() const {
  struct Named {
    State state;
    const char* name;
  };
  // Member function pointers carry no name, so a new step needs a row here; otherwise its name is
  // reported as an empty string.
  static const Named names[] = {
      {&AmbushLevel::Begin, "Begin"},
      {&AmbushLevel::LetsGatherSomeResources, "LetsGatherSomeResources"},
      {&AmbushLevel::WhatIsTheInventory, "WhatIsTheInventory"},
      {&AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost, "CastMinerHustleToGiveYourWorkersATemproraryBoost"},
      {&AmbushLevel::OhNoTheAmbushIsStarting, "OhNoTheAmbushIsStarting"},
      {&AmbushLevel::GarrisonYourTroops, "GarrisonYourTroops"},
      {&AmbushLevel::WaitForArchersToKillTheOpponents, "WaitForArchersToKillTheOpponents"},
      {&AmbushLevel::Ambush, "Ambush"},
  };
  for (const Named& n : names)
    if (n.state == state) return n.name;
  return "";
}

// ---- Skip and the ambush itself ----

void AmbushLevel::SkipTutorial() {
  HideTutorialMessage();
  EnableAllInteractions();
  lesson::SetSkipButtonShown(false);
  if (Team* team = Friendly()) {
    team->gold += 400;
    team->BuildUnit(Unit::BLADEKIN, true);
    team->BuildUnit(Unit::BLADEKIN, true);
  }
  // The gift is left alone: hustlesToSubtract stays 1, so the player may still cast the gold rush
  // in the battle, and OnDestroy takes it back if that never happens.
  EnterAmbush();
}

void AmbushLevel::EnterAmbush() {
  // Both the end of the lesson and a skip at an earlier step arrive here, so this function has to
  // undo whatever a lesson may have left: message, paused spawn groups, hidden shop button, locked
  // controls, slowed time and arrow.
  HideTutorialMessage();
  sunset.timeElapsed = 0;
  if (Game* game = Game::instance; game && game->backgroundMusic) {
    game->backgroundMusic->SetClip(backgroundMusic);
    game->backgroundMusic->SetActive(true);
    // The defence's music runs once, over the sunset.
    game->backgroundMusic->SetLoop(false);
    game->backgroundMusic->Play();
  }
  pauseSpawnGroups = false;
  // Go is not used, so timeInState runs on; Ambush does not read it.
  state = &AmbushLevel::Ambush;
  engine::Store& store = engine::Store::Instance();
  // Saved on entering the ambush, not on winning it, so even after a defeat Begin offers the skip
  // button next time.
  store.SetInt(SEEN_KEY, 1);
  store.Save();
  if (HudInventory* inv = Inventory()) inv->UpdateInventory();
  SetShopButtonShown(true);
  EnableAllInteractions();
  // A skip from a lesson that held the game still must not leave it in slow motion, nor the
  // arrow pointing at a lesson that is gone.
  lesson::ResumeTime();
  BattleHooks::Get().HideTutorialArrow();
}

// ---- Steps ----

void AmbushLevel::Begin() {
  DisableAllInteractions();
  pauseSpawnGroups = true;
  // A gift for the lesson: no purchase, no gems spent; it goes back if never cast.
  ShopData::AddItem(GOLD_RUSH, 1);
  if (HudInventory* inv = Inventory()) inv->UpdateInventory();
  // Goes together with the AddItem above: the mark makes OnDestroy take one gold rush back, so
  // setting it without the gift would cost the player an item of their own.
  hustlesToSubtract = 1;
  isInRailsTutorial = true;
  lesson::BindSkipButton([this] { SkipTutorial(); });
  if (engine::Store::Instance().GetInt(SEEN_KEY, 0) == 1) lesson::SetSkipButtonShown(true);
  Go(&AmbushLevel::LetsGatherSomeResources);
}

void AmbushLevel::LetsGatherSomeResources() {
  HoldLeftView();
  ShowTutorialMessage("ambush_lets_gather");
  if (timeInState > 4) Go(&AmbushLevel::WhatIsTheInventory);
}

void AmbushLevel::WhatIsTheInventory() {
  HudInventory* inv = Inventory();
  // With nothing to point at, time keeps running, and the step still waits for IsInventoryOpen.
  if (!lesson::TheHud() || !TutorialArrow::instance || !inv || !inv->toggle) {
    lesson::ResumeTime();
  } else {
    HoldLeftView();
    lesson::PointAt(&inv->toggle->object(), 1, 0.1f);
    ShowTutorialMessage("ambush_inventory");
    lesson::SetInteractable(inv->toggle, true);
    if (timeInState > 6) lesson::EaseTimeToZero();
  }
  if (!IsInventoryOpen()) return;
  ShowOnlyTheGoldRush();
  lesson::SetSkipButtonShown(false);
  HideTutorialMessage();
  SetShopButtonShown(false);
  // Time may still be slowed here; the next step resumes it during its first two seconds.
  Go(&AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost);
}

void AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost() {
  HoldLeftView();
  // For two seconds the game runs normally, then the arrow and message appear, and after four
  // seconds time starts to slow until the rush is cast.
  if (timeInState <= 2) {
    lesson::ResumeTime();
  } else {
    if (HudInventory* inv = Inventory()) {
      auto it = inv->itemToButtons.find(GOLD_RUSH);
      if (it != inv->itemToButtons.end()) lesson::PointAt(ObjectOf(it->second), 1, 0.1f);
    }
    ShowTutorialMessage("ambush_cast");
    if (timeInState > 4) lesson::EaseTimeToZero();
  }
  // Repeated every frame, so a card that something else shows again is hidden by the next pass.
  ShowOnlyTheGoldRush();
  // The running spell is tested, not a tap on the card, so the lesson ends however the rush was
  // cast.
  if (!GoldRushActive()) return;
  hustlesToSubtract = 0;
  lesson::ResumeTime();
  HideTutorialMessage();
  SetShopButtonShown(true);
  // The general lock must come first; in the reverse order it could shut the build buttons that
  // the next line opens.
  DisableAllInteractions();
  SetBuildButtonsInteractable(true);
  if (HudInventory* inv = Inventory()) inv->HideInventory();
  Go(&AmbushLevel::OhNoTheAmbushIsStarting);
}

void AmbushLevel::OhNoTheAmbushIsStarting() {
  // For six seconds nothing is shown. From 6 to 10 the spawn groups are released and the camera
  // holds the right edge, and after 10 the garrison lesson begins.
  if (timeInState > 6) {
    if (HudInventory* inv = Inventory()) inv->HideInventory();
    ShowTutorialMessage("ambush_ambush");
    pauseSpawnGroups = false;
    HoldRightView();
  }
  if (timeInState <= 10) return;
  HideTutorialMessage();
  Go(&AmbushLevel::GarrisonYourTroops);
}

void AmbushLevel::GarrisonYourTroops() {
  HoldLeftView();
  ShowTutorialMessage("ambush_garrison");
  if (Hud* hud = lesson::TheHud()) {
    lesson::PointAt(ObjectOf(hud->garrisonButton), 1, 0.1f);
    lesson::SetInteractable(hud->garrisonButton, true);
  }
  if (timeInState > 2) lesson::EaseTimeToZero();
  Team* team = Friendly();
  // The stance decides, not the button, so a garrison order given in another way also completes
  // the step.
  if (!team || team->stance != Team::GARRISON) return;
  HideTutorialMessage();
  lesson::ResumeTime();
  // Spawn groups stop again so that the enemy's military population can fall to 0, which the next
  // step waits for before it shows its message.
  pauseSpawnGroups = true;
  Go(&AmbushLevel::WaitForArchersToKillTheOpponents);
}

void AmbushLevel::WaitForArchersToKillTheOpponents() {
  Team* team = Friendly();
  Team* enemy = Enemy();
  if (!team || !enemy) return;
  if (enemy->militaryPopulation == 0) {
    lesson::EaseTimeToZero();
    ShowTutorialMessage("ambush_survived");
    if (Hud* hud = lesson::TheHud()) lesson::PointAt(ObjectOf(hud->defendButton), 1, 0.1f);
    EnableAllInteractions();
  }
  // Leaving the garrison is the only way out of this step, and it works even while enemy soldiers
  // remain.
  if (team->stance == Team::GARRISON) return;
  lesson::ResumeTime();
  pauseSpawnGroups = false;
  if (Hud* hud = lesson::TheHud()) lesson::SetInteractable(hud->attackButton, true);
  EnterAmbush();
}

void AmbushLevel::Ambush() {
  // Among the steps, only this one advances the sunset, and UpdateWinCondition turns a finished
  // sunset into the win.
  sunset.timeElapsed += engine::Clock::Delta();
  sunset.PlaceSun();
  // Given every frame and after Level::OnFrame, so the attack order overrides a different stance
  // chosen earlier in the frame.
  if (Team* enemy = Enemy()) enemy->Attack();
  isInRailsTutorial = false;
  Team* team = Friendly();
  // The flag limits the tip to once per battle, even if the gold drops and climbs above the limit
  // again.
  if (!hasShownBuildSomeUnitsTip && team && team->gold > STOCKPILE_GOLD) {
    ShowTutorialMessage("ambush_stockpile");
    Invoke(4, [this] { HideTips(); });
    hasShownBuildSomeUnitsTip = true;
  }
}

// ---- The headless player ----

void AmbushLevel::PlayAsThePlayer() {
  // Does what the current lesson asks of a player. OhNoTheAmbushIsStarting has no branch because
  // time alone ends it.
  Team* team = Friendly();
  Team* enemy = Enemy();
  if (!team || !enemy) return;
  if (state == &AmbushLevel::LetsGatherSomeResources) {
    // Gathering means miners: one is bought when there is none.
    if (team->NumberOfUnitsOfType(Unit::MINER) == 0 && team->buildQueue.empty()) team->QueueUnit(Unit::MINER);
  } else if (state == &AmbushLevel::WhatIsTheInventory) {
    OpenInventory();
  } else if (state == &AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost) {
    // Waits until the lesson would point at the card, and does not cast again while a rush is
    // running.
    if (timeInState <= 2 || GoldRushActive()) return;
    // The rush boosts miners: a player without one buys one first.
    if (team->NumberOfUnitsOfType(Unit::MINER) == 0) {
      if (team->buildQueue.empty()) team->QueueUnit(Unit::MINER);
      return;
    }
    if (HudInventory* inv = Inventory()) {
      inv->UseItem(GOLD_RUSH);
    } else {
      SpellCasting::FromInventory(GOLD_RUSH);
    }
  } else if (state == &AmbushLevel::GarrisonYourTroops) {
    team->Garrison();
    // The player's tap comes before the frame's commanders, as the HUD's toggle would.
    GarrisonYourTroops();
  } else if (state == &AmbushLevel::WaitForArchersToKillTheOpponents) {
    // The step would accept an earlier order to defend, but this player stays in the garrison
    // until the last enemy soldier is gone.
    if (enemy->militaryPopulation != 0) return;
    team->Defend();
    WaitForArchersToKillTheOpponents();
  }
}

}  // namespace veloria
