/*
 * Leads an army without a player: Update spends gold first, then moves the stance between
 * garrison, defence and attack. The stance questions share a few measures: the ratio and the
 * difference of military population, recent combat, and distances from the own wall. The
 * thresholds for entering and leaving a stance differ, which damps flipping between two stances
 * from frame to frame.
 */
#include "game/ai/TeamAi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"

namespace veloria {

namespace {
float Now() { return static_cast<float>(engine::Clock::Now()); }

int BuyIndex(Unit::Type t) {
  const auto& order = Unit::buyOrder;
  auto it = std::find(order.begin(), order.end(), t);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}
}  // namespace

TeamAi::TeamAi(Team& t) : team(&t) {
  if (team->teamVariables) {
    auto& types = team->teamVariables->unitTypes;
    // Sorts the army's own list in place, because UpdateBuying walks it from the front and takes
    // the first match; types of equal rank keep their given order.
    std::stable_sort(types.begin(), types.end(),
                     [](Unit::Type a, Unit::Type b) { return CompareUnitTypes(a, b) < 0; });
  }
}

int TeamAi::CompareUnitTypes(Unit::Type a, Unit::Type b) {
  const int ia = BuyIndex(a), ib = BuyIndex(b);
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

float TeamAi::BalanceOfPowersRatio() const {
  const int enemyMilitary = team->enemyTeam ? team->enemyTeam->militaryPopulation : 0;
  // Against an empty field the army counts its own strength over one: two empty armies are
  // even (1), ten soldiers against none are ten times as strong.
  if (enemyMilitary == 0) return team->militaryPopulation > 0 ? static_cast<float>(team->militaryPopulation) : 1.0f;
  // The casts keep the fraction: 6 soldiers against 10 give 0.6, where integer division would give
  // 0.
  return static_cast<float>(team->militaryPopulation) / static_cast<float>(enemyMilitary);
}

float TeamAi::BalanceOfPowers() const {
  const int enemyMilitary = team->enemyTeam ? team->enemyTeam->militaryPopulation : 0;
  return static_cast<float>(team->militaryPopulation - enemyMilitary);
}

bool TeamAi::IsFighting() const {
  Game* game = Game::instance;
  const double sinceLoad = game ? game->SecondsSinceLevelLoaded() : engine::Clock::SinceSceneLoad();
  const float now = Now();
  const Team* enemy = team->enemyTeam;
  // An enemy shot alone is not enough: this army must also have been hurt, both within the last 10
  // s. Nothing counts in the first 10 s after loading.
  return sinceLoad > 10 && enemy && now - enemy->lastProjectileLaunchTime < 10 && now - team->lastTeamDamagedTime < 10;
}

bool TeamAi::HasGiants() const {
  return team->NumberOfUnitsOfType(Unit::GIANT) > 0 || team->NumberOfUnitsOfType(Unit::GIANT_BOSS) > 0;
}

// A low statue calls a garrisoned army out and keeps ShouldGarrison from sending it back in.
bool TeamAi::StatueIsLow() const { return team->statue && team->statue->health < 300; }

float TeamAi::DistanceFromWall(float x) const {
  const float wallX = team->wall ? team->wall->position().x : 0;
  return std::fabs(x - wallX);
}

bool TeamAi::IsAllOutLevel() const {
  Level* level = Level::instance;
  if (!level) return false;
  return level->goldDistrubtionType == GOLD_DISTRIBUTION_TYPE::GOLD_RUSH ||
         level->goldDistrubtionType == GOLD_DISTRIBUTION_TYPE::NONE;
}

// ---- Buying ----

void TeamAi::UpdateBuying() {
  const float now = Now();
  // The timer moves only when a check really runs, so a queue that empties after the 2 s are over
  // is followed by a purchase on the next call.
  if (!(now - lastBuildUpdate > 2) || !team->buildQueue.empty()) return;
  static const std::vector<Unit::Type> none;
  const auto& types = team->teamVariables ? team->teamVariables->unitTypes : none;
  bool bought = false, unmet = false;
  for (Unit::Type type : types) {
    const Unit* data = Unit::GetUnitData(type);
    // A type the battle has no template for can never be built: it is no target to wait for.
    if (!data) continue;
    if (team->NumberOfUnitsOfType(type) >= Level::GetTeamAiBuildTargetForUnit(*team, type)) continue;
    if (team->gold >= data->cost) {
      team->QueueUnit(type);
      bought = true;
      break;
    }
    // A cheaper type further down the order may be bought instead.
    unmet = true;
  }
  // An unmet target with nothing bought means saving up; the extra soldiers below would eat the
  // gold the missing type is waiting for.
  if (!bought && !unmet) {
    // Every target met: one more of every soldier type (the army's own limits apply).
    for (Unit::Type type : types)
      if (type != Unit::MINER && Unit::GetUnitData(type)) team->QueueUnit(type);
  }
  lastBuildUpdate = now;
}

// ---- Stance ----

bool TeamAi::ShouldUnGarrison() {
  if (HasGiants()) return true;
  const Team* enemy = team->enemyTeam;
  if (StatueIsLow() || !enemy || !enemy->mostForwardUnit) return true;
  if (IsFighting()) return BalanceOfPowersRatio() > 0.65f;
  // The difference is a whole number, so above -1 means at least as many soldiers as the enemy.
  return DistanceFromWall(enemy->mostForwardUnit->x()) > 20 || (team->militaryPopulation > 0 && BalanceOfPowers() > -1);
}

bool TeamAi::ShouldGarrison() {
  if (HasGiants()) return false;
  const Team* enemy = team->enemyTeam;
  if (StatueIsLow() || !enemy || !enemy->mostForwardUnit) return false;
  // An army with no soldiers left skips the 6 s pause below, which otherwise spaces out retreats.
  if (enemy->militaryPopulation > 0 && team->militaryPopulation == 0 &&
      DistanceFromWall(enemy->mostForwardUnit->x()) < 16)
    return true;
  if (Now() - lastGarrisonTime < 6) return false;
  const float enemyAverage = DistanceFromWall(enemy->averageMilitaryPositionX);
  if (IsFighting() && enemyAverage < 30 && BalanceOfPowersRatio() < 0.6f) return true;
  // In combat, 5 against 10 (0.5) is enough to retreat; this second test asks for at least four
  // soldiers fewer and a closer enemy.
  return enemyAverage < 16 && BalanceOfPowers() < -3;
}

bool TeamAi::ShouldAttack() {
  if (IsAllOutLevel()) return true;
  if (HasGiants()) return true;
  if (IsFighting()) return BalanceOfPowersRatio() > 0.7f;
  const int target = team->teamVariables ? team->teamVariables->aiAttackMilitaryPopulationTarget : 10;
  // With a target of 10, ten soldiers march against 12 (0.83) but wait against 13 (0.77).
  return team->militaryPopulation >= target && BalanceOfPowersRatio() > 0.8f;
}

bool TeamAi::ShouldDefend() {
  if (IsAllOutLevel()) return false;
  if (HasGiants()) return false;
  // An attack under way is broken off late: 4 against 10 (0.4) fight on, 2 against 10 fall back.
  if (IsFighting()) return BalanceOfPowersRatio() < 0.3f;
  const int target = team->teamVariables ? team->teamVariables->aiAttackMilitaryPopulationTarget : 10;
  return static_cast<float>(target) * 0.6f > static_cast<float>(team->militaryPopulation) ||
         BalanceOfPowersRatio() < 0.8f;
}

void TeamAi::UpdateStance() {
  // Leaving the castle leads to the defence line first; an attack is considered in a later call at
  // the earliest.
  if (team->stance == Team::GARRISON) {
    if (ShouldUnGarrison()) team->Defend();
    return;
  }
  if (ShouldGarrison()) {
    team->Garrison();
    lastGarrisonTime = Now();
  } else if (team->stance == Team::DEFEND) {
    if (ShouldAttack()) team->Attack();
  } else if (team->stance == Team::ATTACK) {
    if (ShouldDefend()) team->Defend();
  }
}

void TeamAi::Update() {
  Level* level = Level::instance;
  if (!playsEveryLevelType && level && level->levelType != LEVEL_TYPE::STANDARD) return;
  UpdateBuying();
  UpdateStance();
}

}  // namespace veloria
