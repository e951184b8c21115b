/*
 * Runs the lesson as a state machine: `state` points to the method of the current step,
 * OnPhysicsStep calls it, and the step moves on by passing the next one to Go. A step is thus
 * repeated until its condition holds, and it renews its message or its short-lived arrow on the
 * way. Timed steps measure from stateChangeTime, which the step before them must set.
 * PlayAsThePlayer reads the same `state` and does what that step is waiting for. SkipTutorial
 * jumps straight to the empty last step.
 */
#include "game/levels/tutorial/Tutorial.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ai/MinerAi.h"
#include "game/battle/Game.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/Team.h"
#include "game/controls/Controls.h"
#include "game/controls/Hud.h"
#include "game/levels/tutorial/LessonHud.h"
#include "game/progress/CampaignData.h"
#include "game/services/KerolanAnalytics.h"
#include "game/units/Mine.h"
#include "game/units/Miner.h"
#include "game/units/Statue.h"

namespace veloria {

namespace {

float Now() { return static_cast<float>(engine::Clock::Now()); }

Team* Friendly() { return Game::instance ? Game::instance->friendlyTeam.get() : nullptr; }
Team* Enemy() { return Game::instance ? Game::instance->enemyTeam.get() : nullptr; }

engine::Button* BuildButtonComponent(Unit::Type type) {
  engine::SceneObject* o = lesson::BuildButton(type);
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

void SetBuildButtonEnabled(Unit::Type type, bool enabled) {
  if (engine::Button* b = BuildButtonComponent(type)) b->SetEnabled(enabled);
}

// Sets all three buttons at once, so a caller must pass the full wanted state; false locks a
// button.
void SetStanceButtons(bool garrison, bool defend, bool attack) {
  Hud* hud = lesson::TheHud();
  if (!hud) return;
  lesson::SetInteractable(hud->garrisonButton, garrison);
  lesson::SetInteractable(hud->defendButton, defend);
  lesson::SetInteractable(hud->attackButton, attack);
}

engine::SceneObject* ObjectOf(engine::Component* c) { return c ? &c->object() : nullptr; }

// Takes a pointer to a member of Controls, so one null-checked lookup serves whichever button of
// the miner panel is asked for.
engine::SceneObject* MinerPanelPart(engine::Button* Controls::*part) {
  Hud* hud = lesson::TheHud();
  if (!hud || !hud->minerControls) return nullptr;
  return ObjectOf(hud->minerControls->*part);
}

void BuildFor(Team* team, Unit::Type type, int count) {
  if (!team) return;
  for (int i = 0; i < count; ++i) team->BuildUnit(type, true);
}

// Compares squared distances in x and y, which give the same order as real ones without a root: an
// offset of (3, 4) gives 25 and beats (6, 0) with 36. Returns null without a battle or without a
// mine.
Mine* NearestMine(const Unit& unit) {
  Game* game = Game::instance;
  if (!game) return nullptr;
  Mine* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Component* c : game->mines) {
    auto* mine = dynamic_cast<Mine*>(c);
    if (!mine) continue;
    const engine::Vec3 d = mine->object().position() - unit.position();
    const float squared = d.x * d.x + d.y * d.y;
    // The first of equals keeps its place.
    if (squared < bestDistance) {
      bestDistance = squared;
      best = mine;
    }
  }
  return best;
}

// A unit without a body counts as standing still.
float Speed(const Unit& unit) {
  if (!unit.rigidbody2d) return 0;
  const engine::Vec2 v = unit.rigidbody2d->velocity();
  return std::hypot(v.x, v.y);
}

// A null unit, or one whose AI is not a MinerAi, is left alone.
void SetAbleToMine(Unit* unit, bool able) {
  if (auto* ai = unit ? dynamic_cast<MinerAi*>(unit->ai.get()) : nullptr) ai->isAbleToMine = able;
}

}  // namespace

// ---- Level ----

void Tutorial::LoadAi() {
  Level::LoadAi();
  // On normal difficulty the first battle keeps the items out of the way.
  if (CampaignData::difficulty == 0)
    if (Hud* hud = lesson::TheHud()) lesson::SetShown(hud->inventoryHud, false);
}

void Tutorial::OnStart() {
  // Begin does not run here but on the first physics step after this.
  state = &Tutorial::Begin;
  // The listener keeps a plain pointer to this level, so the level has to live as long as the
  // button can be pressed.
  lesson::BindSkipButton([this] { SkipTutorial(); });
  KerolanAnalytics::ReportEvent("tutorial_start");
}

void Tutorial::OnFrame() {
  Level::OnFrame();
  lesson::SetShown(MinerPanelPart(&Controls::blockButton), false);
}

void Tutorial::OnPhysicsStep() {
  if (state) (this->*state)();
  // While it has more than one soldier the enemy cannot grow.
  if (Team* enemy = Enemy(); enemy && enemy->militaryPopulation > 1) enemy->gold = 0;
}

// Only stores the next step, which first runs on the next physics step; the caller's remaining
// lines still run. It does not touch stateChangeTime, so a step that leads to a timed one must set
// that itself. A null report sends no event.
void Tutorial::Go(State next, const char* report) {
  state = next;
  if (report) KerolanAnalytics::ReportEvent(report);
}

float Tutorial::SinceStateChange() const { return Now() - stateChangeTime; }

// Gives both sides the units a played lesson would have brought: the enemy's archer and two miners
// come from the swipe step, and the player's two miners stand for the one built in BuildMiner and
// the one added in the swipe step. The two Bladekin are those of BuildTwoBladekin.
void Tutorial::SkipTutorial() {
  BuildFor(Enemy(), Unit::ARCHER, 1);
  BuildFor(Enemy(), Unit::MINER, 2);
  BuildFor(Friendly(), Unit::MINER, 2);
  BuildFor(Friendly(), Unit::BLADEKIN, 2);
  lesson::SetSkipButtonShown(false);
  state = &Tutorial::Finish;
  HideTutorialMessage();
  EnableAllInteractions();
  KerolanAnalytics::ReportEvent("tutorial_skip");
}

std::string Tutorial::StateName() const {
  struct Named {
    State state;
    const char* name;
  };
  static const Named names[] = {
      {&Tutorial::Begin, "Begin"},
      {&Tutorial::BuildMiner, "BuildMiner"},
      {&Tutorial::SelectMiner, "SelectMiner"},
      {&Tutorial::MineGold, "MineGold"},
      {&Tutorial::DeselectMiner, "DeselectMiner"},
      {&Tutorial::BuildTwoBladekin, "BuildTwoBladekin"},
      {&Tutorial::Attack, "Attack"},
      {&Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle, "SwipeToMoveScreenAndLookAtEnemyCastle"},
      {&Tutorial::KillTheStatue, "KillTheStatue"},
      {&Tutorial::WaitToShowTipForBuildingUnits, "WaitToShowTipForBuildingUnits"},
      {&Tutorial::HideBolsterArmyMessage, "HideBolsterArmyMessage"},
      {&Tutorial::TipDefend, "TipDefend"},
      {&Tutorial::HideDefend, "HideDefend"},
      {&Tutorial::PrepareToFinish, "PrepareToFinish"},
      {&Tutorial::Finish, "Finish"},
  };
  // A new step needs its own row in the table, or its name comes back empty, as it does before
  // OnStart while `state` is null.
  for (const Named& n : names)
    if (n.state == state) return n.name;
  return "";
}

// ---- Steps ----

void Tutorial::Begin() {
  SetBuildButtonEnabled(Unit::BLADEKIN, false);
  SetStanceButtons(false, false, false);
  Game* game = Game::instance;
  // MineGold takes any gold above zero as a sign that digging has paid, so income from the statue
  // could end that step too early.
  if (game)
    for (Unit* u : {game->friendlyStatue, game->enemyStatue})
      if (auto* statue = dynamic_cast<Statue*>(u)) statue->isPassiveIncomeEnabled = false;
  isInRailsTutorial = true;
  // A missing key reads as 0, so the first run offers no skip; KillTheStatue writes the 1.
  if (engine::Store::Instance().GetInt(SEEN_KEY, 0) == 1) lesson::SetSkipButtonShown(true);
  Go(&Tutorial::BuildMiner, "tutorial_build_miner");
}

void Tutorial::BuildMiner() {
  Team* team = Friendly();
  if (!team) return;
  ShowTutorialMessage("tutorial_build_miner");
  lesson::PointAt(lesson::BuildButton(Unit::MINER), 1, 0.1f);
  // Gold of 149 hides the button, while 150 leaves it as it is.
  if (team->gold < SKIP_GOLD) lesson::SetSkipButtonShown(false);
  if (team->NumberOfUnitsOfType(Unit::MINER) == 0) return;
  // The lane lies four fifths of the way from the top to the bottom: with a top of 2 and a bottom
  // of -3 it would be 2 + (-5) * 0.8 = -2.
  const float laneY = Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * 0.8f;
  for (Unit* u : team->units) {
    if (u->type != Unit::MINER) continue;
    // Keeps the miner's AI from digging by itself before the player has learned to; MineGold turns
    // this on again.
    SetAbleToMine(u, false);
    const engine::Vec3 p = u->position();
    u->object().SetPosition({p.x, laneY, p.z});
  }
  lesson::SetSkipButtonShown(false);
  stateChangeTime = Now();
  Go(&Tutorial::SelectMiner, "tutorial_select_miner");
}

void Tutorial::SelectMiner() {
  Team* team = Friendly();
  if (!team) return;
  ShowTutorialMessage("tutorial_select_miner");
  // The player gets seven seconds to find the miner alone before the arrow helps. It aims at the
  // middle of a collider if there is one, and otherwise at the unit's position.
  if (SinceStateChange() > 7 && !team->units.empty()) {
    Unit* first = team->units.front();
    engine::BoxCollider* collider = first->boxCollider2d ? first->boxCollider2d : first->collider2d;
    lesson::PointAt(collider ? collider->bounds().center : first->position(), 2, 0.1f);
  }
  Unit* selected = lesson::Selected();
  if (!selected) return;
  minerSelected = selected;
  if (auto* miner = dynamic_cast<Miner*>(selected)) {
    // Kept so that MineGold can put the normal amount back. The raised amount is rounded up by the
    // + 1: a bag of 100 gives 34 a hit and 102 after three, where 33 would stop at 99.
    originalAmountMinedPerHit = miner->amountMinedPerHit;
    // Three hits fill the bag.
    miner->amountMinedPerHit = miner->bagSize / 3 + 1;
  }
  lesson::SetShown(MinerPanelPart(&Controls::blockButton), false);
  Go(&Tutorial::MineGold, "tutorial_mine_gold");
}

void Tutorial::MineGold() {
  Team* team = Friendly();
  // Null when the selected unit was not a Miner; the step then ends on the team's gold alone.
  auto* miner = dynamic_cast<Miner*>(minerSelected);
  if (!team) return;
  ShowTutorialMessage("tutorial_mine_gold");
  if (miner && !miner->IsDead()) {
    Mine* mine = NearestMine(*miner);
    Hud* hud = lesson::TheHud();
    Controls* panel = hud ? hud->minerControls : nullptr;
    // A miner that is out of reach and nearly still needs the joystick, and one in reach but idle
    // needs the dig button. While it runs or digs no new aim is given, and the arrow goes out by
    // itself.
    if (!miner->CanMine(mine) && Speed(*miner) < 0.1f) {
      if (panel) lesson::PointAt(panel->joystick, 1, 0.1f);
    } else if (miner->CanMine(mine) && !miner->IsMining()) {
      if (panel) lesson::PointAt(ObjectOf(panel->attackButton), 1, 0.1f);
    }
    // Takes the miner back if the player lets go too soon, since letting go is the next lesson.
    if (!lesson::Selected()) lesson::Select(miner);
  }
  const bool bagFull = miner && miner->IsBagFull();
  // Either sign is enough: a full bag, or gold that has already reached the team.
  if (!bagFull && team->gold <= 0) return;
  // Undoes what BuildMiner and SelectMiner changed on this miner, so that it works normally from
  // here on.
  SetAbleToMine(miner, true);
  if (miner) miner->amountMinedPerHit = originalAmountMinedPerHit;
  Go(&Tutorial::DeselectMiner, "tutorial_deselect_miner");
}

void Tutorial::DeselectMiner() {
  Team* team = Friendly();
  if (!team) return;
  ShowTutorialMessage("tutorial_deselect_miner");
  if (Hud* hud = lesson::TheHud(); hud && hud->deselectButton) lesson::PointAt(&hud->deselectButton->object(), 0.5f, 0.1f);
  if (lesson::Selected()) return;
  lesson::SetShown(MinerPanelPart(&Controls::blockButton), true);
  // Sets the gold rather than adding to it, so the next step starts from the same sum however much
  // was mined.
  team->gold = 250;
  Go(&Tutorial::BuildTwoBladekin, "tutorial_build_bladekin");
}

void Tutorial::BuildTwoBladekin() {
  Team* team = Friendly();
  if (!team) return;
  lesson::PointAt(lesson::BuildButton(Unit::BLADEKIN), 1, 0.1f);
  const int n = team->NumberOfUnitsOfType(Unit::BLADEKIN);
  const int q = static_cast<int>(team->buildQueue.size());
  // `n` counts those on the field and `q` those still queued. With one standing and one queued, n
  // + q is 2 and the third message shows; with two standing and an empty queue no branch applies
  // and the step ends below.
  if (q == 0 && n == 0) {
    ShowTutorialMessage("tutorial_build_bladekin_1");
  } else if (n + q == 1) {
    ShowTutorialMessage("tutorial_build_bladekin_2");
  } else if (q > 0) {
    ShowTutorialMessage("tutorial_build_bladekin_3");
  }
  SetBuildButtonEnabled(Unit::BLADEKIN, true);
  // Keeps the gold set aside for this lesson from going to another miner through the HUD.
  SetBuildButtonEnabled(Unit::MINER, false);
  // Queued ones do not count: the lesson goes on when both stand on the field.
  if (n != 2) return;
  HideTutorialMessage();
  stateChangeTime = Now();
  Go(&Tutorial::Attack, "tutorial_attack");
}

void Tutorial::Attack() {
  Team* team = Friendly();
  if (!team) return;
  // Leaves six seconds without a prompt; the attack button, locked since Begin, opens only after
  // them.
  if (SinceStateChange() > 6) {
    ShowTutorialMessage("tutorial_attack");
    if (Hud* hud = lesson::TheHud()) {
      lesson::SetInteractable(hud->attackButton, true);
      lesson::PointAt(ObjectOf(hud->attackButton), 1.5f, 0.1f);
    }
  }
  if (team->stance != Team::ATTACK) return;
  stateChangeTime = Now();
  SetStanceButtons(true, true, true);
  Go(&Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle, "tutorial_swipe");
}

void Tutorial::SwipeToMoveScreenAndLookAtEnemyCastle() {
  Game* game = Game::instance;
  if (!game) return;
  const float elapsed = SinceStateChange();
  if (elapsed > 2) {
    if (lesson::Selected()) lesson::Select(nullptr);
    ShowTutorialMessage("tutorial_swipe");
    if (Hud* hud = lesson::TheHud()) lesson::SetShown(hud->swipeAnimation, true);
  }
  // The camera's x plus half the screen width is the right edge of the view. With the camera at 10
  // and a width of 20 that edge is 20, so a statue at 18 is in view.
  const float statueX = game->enemyTeam ? game->enemyTeam->StatueX() : 0;
  const bool inView = statueX < game->CameraX() + Game::ScreenWidth() / 2;
  // The limit of eight seconds moves the lesson on even if the player never swipes.
  if (!inView && elapsed <= 8) return;
  lesson::ResumeTime();
  if (Hud* hud = lesson::TheHud()) lesson::SetShown(hud->swipeAnimation, false);
  stateChangeTime = Now();
  // These units are added just once, because this same pass leaves the step.
  BuildFor(Enemy(), Unit::ARCHER, 1);
  BuildFor(Enemy(), Unit::MINER, 2);
  BuildFor(Friendly(), Unit::MINER, 1);
  Go(&Tutorial::KillTheStatue, "tutorial_kill_statue");
}

void Tutorial::KillTheStatue() {
  Game* game = Game::instance;
  if (!game) return;
  if (SinceStateChange() <= 5) {
    ShowTutorialMessage("tutorial_kill_statue");
    // Puts the right side of the view on the battlefield's right edge: an edge at 50 and a width
    // of 20 give a camera at 40, which sees 30 to 50. It is asked for on each pass, so the view is
    // held there for the five seconds.
    const float target = ScreenEdge::LeftX(game->screenEdgeRight) - Game::ScreenWidth() / 2;
    FixCameraToPosition(target);
    if (lesson::Selected()) lesson::Select(nullptr);
    return;
  }
  HideTutorialMessage();
  EnableAllInteractions();
  stateChangeTime = Now();
  engine::Store& store = engine::Store::Instance();
  // Stored when the free fight begins and not after the tips, since those depend on losses and may
  // never come.
  store.SetInt(SEEN_KEY, 1);
  store.Save();
  Go(&Tutorial::WaitToShowTipForBuildingUnits);
}

void Tutorial::WaitToShowTipForBuildingUnits() {
  Team* team = Friendly();
  // Needs both more than ten seconds and at least two lost units; a player who loses fewer stays
  // in this step.
  if (!team || SinceStateChange() <= 10 || team->unitsLost <= 1) return;
  ShowTutorialMessage("tutorial_build_up");
  stateChangeTime = Now();
  Go(&Tutorial::HideBolsterArmyMessage);
}

void Tutorial::HideBolsterArmyMessage() {
  lesson::PointAt(lesson::BuildButton(Unit::BLADEKIN), 0.5f, 0.1f);
  if (SinceStateChange() <= 4) return;
  HideTutorialMessage();
  stateChangeTime = Now();
  Go(&Tutorial::TipDefend, "tutorial_tip_defend");
}

void Tutorial::TipDefend() {
  Team* team = Friendly();
  if (!team) return;
  // The tip is for an attack that is failing: four or more units lost, the stance still on attack
  // and at most two soldiers left. Only the defend button then stays open.
  if (team->unitsLost > 3 && team->stance == Team::ATTACK && team->militaryPopulation <= 2) {
    ShowTutorialMessage("tutorial_defend_tip");
    if (Hud* hud = lesson::TheHud()) {
      lesson::PointAt(ObjectOf(hud->defendButton), 1.5f, 0.1f);
      SetStanceButtons(false, true, false);
    }
  }
  // Choosing to defend ends the step even if the tip was never shown.
  if (team->stance != Team::DEFEND) return;
  stateChangeTime = Now();
  SetStanceButtons(true, true, true);
  // A lifetime of zero replaces the earlier 0.1, so the arrow goes out as soon as game time moves
  // on.
  if (Hud* hud = lesson::TheHud()) lesson::PointAt(ObjectOf(hud->defendButton), 1.5f, 0);
  Go(&Tutorial::HideDefend);
}

void Tutorial::HideDefend() {
  HideTutorialMessage();
  if (SinceStateChange() > 4) Go(&Tutorial::PrepareToFinish);
}

void Tutorial::PrepareToFinish() {
  HideTutorialMessage();
  isInRailsTutorial = false;
  Go(&Tutorial::Finish, "tutorial_finish");
}

// Being empty, it leaves the battle to run by itself; OnPhysicsStep still calls it and still
// limits the enemy's gold.
void Tutorial::Finish() {}

// ---- The headless player ----

// What a new player does at each awaited step; the army itself is left to the commander.
void Tutorial::PlayAsThePlayer() {
  Team* team = Friendly();
  if (!team) return;
  // Steps without a branch here need no input: they pass by themselves, after a time or on the
  // losses of the battle. The swipe step, for one, ends at its limit of eight seconds.
  if (state == &Tutorial::BuildMiner) {
    // The queue is checked too, so that repeated calls do not order a second miner while the first
    // is being built.
    if (team->NumberOfUnitsOfType(Unit::MINER) == 0 && team->buildQueue.empty()) team->QueueUnit(Unit::MINER);
  } else if (state == &Tutorial::SelectMiner) {
    for (Unit* u : team->units)
      if (u->type == Unit::MINER && !u->IsDead()) {
        lesson::Select(u);
        break;
      }
  } else if (state == &Tutorial::MineGold) {
    PlayMineGold();
  } else if (state == &Tutorial::DeselectMiner) {
    lesson::Select(nullptr);
  } else if (state == &Tutorial::BuildTwoBladekin) {
    const int n = team->NumberOfUnitsOfType(Unit::BLADEKIN);
    const int q = static_cast<int>(team->buildQueue.size());
    if (n + q < 2) team->QueueUnit(Unit::BLADEKIN);
  } else if (state == &Tutorial::Attack) {
    // Waits as long as the Attack step does, so the message comes before the order.
    if (SinceStateChange() > 6) team->Attack();
  } else if (state == &Tutorial::TipDefend) {
    if (team->unitsLost > 3 && team->stance == Team::ATTACK && team->militaryPopulation <= 2) team->Defend();
  }
}

// Runs the miner to the nearest mine and digs, as the joystick and the dig button would.
void Tutorial::PlayMineGold() {
  auto* miner = dynamic_cast<Miner*>(minerSelected);
  if (!miner || miner->IsDead()) return;
  Mine* mine = NearestMine(*miner);
  if (!mine) return;
  if (miner->CanMine(mine)) {
    // Starts the dig only when none is under way, as this is called again and again.
    if (!miner->IsMining()) miner->MineGold(mine);
    return;
  }
  engine::Vec3 d = mine->object().position() - miner->position();
  const float length = std::hypot(d.x, d.y);
  // A miner exactly on the mine has no direction to run in, and the division below would be by
  // zero.
  if (length <= 0) return;
  // Scales the direction to length 1 first, so distance does not change the push: (3, 4) has
  // length 5 and becomes (0.6, 0.8), then (60, 80) times runPower.
  miner->Run(d.x / length * 100 * miner->runPower, d.y / length * 100 * miner->runPower, true);
}

}  // namespace veloria
