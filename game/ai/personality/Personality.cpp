// The opponent at work during a tournament battle: it strengthens the computer army once, then
// every frame steers one soldier by hand, speaks its once-only lines and casts its items.
#include "game/ai/personality/Personality.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/DecimalFactor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/items/SpellCasting.h"
#include "game/units/Unit.h"

namespace veloria {

namespace {

float Now() { return static_cast<float>(engine::Clock::Now()); }
float Random01() { return engine::Random::Engine().Value(); }

// Below this share of its health a statue is "losing" (a line is said once for each side).
constexpr double STATUE_LOW_FRACTION = 0.4;
// A soldier the opponent takes must stand this close (horizontally) to its army's front.
constexpr float FRONT_REACH = 7;

float RhythmOf(Personality::UserControlSkill skill) {
  switch (skill) {
    case Personality::UserControlSkill::LIMITED: return 60;
    case Personality::UserControlSkill::USES_IT_BUT_NOT_WELL: return 30;
    case Personality::UserControlSkill::PRO: return 10;
  }
  return 30;
}

bool StatueIsLow(const Unit* statue) {
  return statue && statue->maxHealth > 0 && engine::IsBelowFraction(statue->health, STATUE_LOW_FRACTION, statue->maxHealth);
}

Team* Army() {
  Game* game = Game::instance;
  return game ? game->enemyTeam.get() : nullptr;
}

}  // namespace

void Personality::Init(Level& level) {
  TeamVariables& v = level.enemyTeam;
  v.statueHealth += statueHealth;
  v.startingGold += startingGold;
  v.aiAttackMilitaryPopulationTarget = aiAttackMilitaryPopulationTarget;
  v.startingUnits.insert(v.startingUnits.end(), startingUnits.begin(), startingUnits.end());
  v.customUnits = customUnits;
  v.buildTargets = buildTargets;
  v.spawnGroups.insert(v.spawnGroups.end(), spawnGroups.begin(), spawnGroups.end());
  auto& desperate = level.desperationSpawnGroup.units;
  desperate.insert(desperate.end(), desperationSpawnGroup.units.begin(), desperationSpawnGroup.units.end());
  const float now = Now();
  for (SpecialAbilityConfig& ability : specialAbilities) ability.lastCastTime = now;
  timeBetweenUnitSelections = RhythmOf(userControlSkill);
  // The first hand-control wait counts from the start of this battle, not from the start of
  // the program's clock (which has run through the menus before it).
  timeOfNextUserControlAction += now;
  firstUserControlAction_ = timeOfNextUserControlAction;
}

void Personality::Update() {
  Game* game = Game::instance;
  Team* army = Army();
  if (!game || !army || game->IsPaused() || game->hasEnded || game->winningTeam) return;
  UpdateUserControl();
  const bool tutorialShowing = game->tutorialMessage && game->tutorialMessage->activeSelf();
  if (!hasSaidStartOfBattle && !tutorialShowing) {
    Say(startOfBattle, startOfBattleCh);
    hasSaidStartOfBattle = true;
  }
  if (!hasSaidAiWinning && StatueIsLow(game->friendlyStatue)) {
    Say(aiHasAdvantage, aiHasAdvantageCh);
    hasSaidAiWinning = true;
  }
  if (!hasSaidAiLosing && StatueIsLow(game->enemyStatue)) {
    Say(aiHasJustLostAFairBitOfStatueHealth, aiHasJustLostAFairBitOfStatueHealthCh);
    hasSaidAiLosing = true;
  }
  const float now = Now();
  for (SpecialAbilityConfig& ability : specialAbilities) {
    if (now - ability.lastCastTime <= ability.timeToWaitBetweenCasts) continue;
    // ForComputer skips an item still active on the army and asks the spell whether now is
    // the moment; a "no" leaves the clock alone, so the question comes again next frame.
    if (!SpellCasting::ForComputer(ability.spell, *army)) continue;
    ability.lastCastTime = now;
    ++spellsCast;
    engine::Log::Info(name + " casts " + ShopData::ItemName(ability.spell) + " at " + std::to_string(now) + " s");
    Say(whenUsingGlobalSpells, whenUsingGlobalSpellsCh);
  }
}

void Personality::Say(const std::vector<std::string>& english, const std::vector<std::string>& chinese) {
  const std::vector<std::string>& lines = Services::Get().IsChinese() && !chinese.empty() ? chinese : english;
  if (lines.empty()) return;
  Say(lines[static_cast<size_t>(engine::Random::Engine().Index(static_cast<int>(lines.size())))]);
}

void Personality::Say(const std::string& text) {
  said.push_back(text);
  Game* game = Game::instance;
  if (game && game->hud) game->hud->ShowPersonalityMessage(text);
}

void Personality::UpdateUserControl() {
  Game* game = Game::instance;
  Team* army = Army();
  if (!game || !army) return;
  if (Unit* held = army->unitSelected) {
    const bool tooHurtToSkirmish =
        army->stance != Team::ATTACK && held->maxHealth > 0 &&
        engine::IsBelowFraction(held->health, held->healthPercentageToSkirmishUntil, held->maxHealth);
    if (held->IsDead() || tooHurtToSkirmish) army->SetUnitSelected(nullptr);
  }
  IsInPassiveMode();
  const float now = Now();
  if (army->units.empty() || now <= timeOfNextUserControlAction) return;
  if (wasInPassiveMode) {
    // A clumsy opponent leaves its miners alone behind barricades, and asks again every frame.
    if (userControlSkill == UserControlSkill::LIMITED) return;
    PickAMinerToControl();
  } else {
    if (!game->barricades.empty()) return;
    PickAnAttackingUnitToControl();
  }
  timeOfNextUserControlAction = now + timeBetweenUnitSelections * Random01() + timeBetweenUnitSelections * 0.5f;
}

void Personality::PickAMinerToControl() {
  Team* army = Army();
  if (!army) return;
  listOfEligableUnits.clear();
  for (Unit* u : army->units)
    if (u && u->type == Unit::MINER && !u->IsDead()) listOfEligableUnits.push_back(u);
  if (listOfEligableUnits.empty()) return;
  army->SetUnitSelected(listOfEligableUnits[static_cast<size_t>(
      engine::Random::Engine().Index(static_cast<int>(listOfEligableUnits.size())))]);
  ++handControlActions;
}

void Personality::PickAnAttackingUnitToControl() {
  Team* army = Army();
  if (!army || !army->mostForwardUnit) return;
  const float frontX = army->mostForwardUnit->x();
  listOfEligableUnits.clear();
  for (Unit* u : army->units)
    if (u && u->IsMilitaryUnit() && !u->IsDead() && std::fabs(u->x() - frontX) <= FRONT_REACH)
      listOfEligableUnits.push_back(u);
  if (listOfEligableUnits.empty()) return;
  army->SetUnitSelected(listOfEligableUnits[static_cast<size_t>(
      engine::Random::Engine().Index(static_cast<int>(listOfEligableUnits.size())))]);
  ++handControlActions;
}

void Personality::RefreshAiTimer() {
  // A change of mode only brings the next action closer, but never before the battle's first
  // five seconds are over: the first frame always "changes" the mode from its default.
  timeOfNextUserControlAction = std::max(
      firstUserControlAction_,
      std::min(Now() + timeBetweenUnitSelections * 0.5f * Random01(), timeOfNextUserControlAction));
}

bool Personality::IsInPassiveMode() {
  Game* game = Game::instance;
  const bool passive = game && !game->barricades.empty();
  if (passive != wasInPassiveMode) {
    RefreshAiTimer();
    wasInPassiveMode = passive;
  }
  return false;
}

}  // namespace veloria
