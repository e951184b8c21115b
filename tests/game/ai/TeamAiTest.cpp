// The computer commander: what it buys and when, and the stance rules in their order.
#include "game/ai/TeamAi.h"
#include "tests/game/units/MinerTestWorld.h"

namespace veloria::testing {
namespace {

constexpr float LANE = -3.5f;

// The fixture hands each test two teams, friendly and enemy, and a level whose values it may
// overwrite. Most tests set population, front position or gold by hand and then ask a TeamAi one
// question or run one step.
class TeamAiTest : public SkirmishWorld {
 protected:
  // Keeps the queue's own order, so comparing the result checks which types were bought and also
  // which came first.
  std::vector<Unit::Type> Queued(const Team* t) {
    std::vector<Unit::Type> out;
    for (const auto& e : t->buildQueue) out.push_back(e.type);
    return out;
  }
  // Clears the list first, so the commander sees exactly the pairs given here, in this order.
  void Targets(TeamVariables& v, std::initializer_list<std::pair<Unit::Type, int>> targets) {
    v.buildTargets.clear();
    for (auto [type, n] : targets) v.buildTargets.push_back(AiBuildTarget{type, n});
  }
  // The enemy's front: its most forward unit at x, its army's average at x.
  Unit* EnemyFrontAt(float x, int military) {
    // The team fields are written by hand and not counted from what stands on the field:
    // militaryPopulation can say 20 while a single Bladekin was spawned.
    Unit* u = Spawn(enemy, Unit::BLADEKIN, {x, LANE, 0});
    enemy->mostForwardUnit = u;
    enemy->averageMilitaryPositionX = x;
    enemy->militaryPopulation = military;
    return u;
  }
};

TEST_F(TeamAiTest, UnitTypesAreSortedByTheBuyOrder) {
  enemy->teamVariables->unitTypes = {Unit::MINER, Unit::ARCHER, Unit::GIANT, Unit::SALVEL, Unit::BLADEKIN};
  // The constructor does the sorting, in place in teamVariables; no Update runs before the check
  // below.
  TeamAi ai(*enemy);
  const std::vector<Unit::Type> expected = {Unit::SALVEL, Unit::GIANT, Unit::BLADEKIN, Unit::ARCHER, Unit::MINER};
  EXPECT_EQ(enemy->teamVariables->unitTypes, expected);  // a type outside the order comes first
  // A negative result means that the first type is bought before the second.
  EXPECT_LT(TeamAi::CompareUnitTypes(Unit::HEXMAR, Unit::HOPLAN), 0);
  EXPECT_EQ(TeamAi::CompareUnitTypes(Unit::MINER, Unit::MINER), 0);
}

TEST_F(TeamAiTest, TooDearTypeIsSkippedForACheaperOneFurtherDownTheOrder) {
  enemy->teamVariables->unitTypes = {Unit::BLADEKIN, Unit::GIANT};
  TeamAi ai(*enemy);
  // The Giant comes first in the order but costs more than 200. The Bladekin costs 150, which
  // leaves the 50 checked below.
  enemy->gold = 200;
  Frames(2.1);
  ai.Update();
  EXPECT_EQ(Queued(enemy), std::vector<Unit::Type>{Unit::BLADEKIN});
  EXPECT_EQ(enemy->gold, 50);
}

TEST_F(TeamAiTest, NothingIsBoughtUntilTwoSecondsHavePassedAndTheQueueIsEmpty) {
  enemy->teamVariables->unitTypes = {Unit::MINER};
  TeamAi ai(*enemy);
  enemy->gold = 5000;
  Frames(1.5);
  ai.Update();
  EXPECT_TRUE(enemy->buildQueue.empty());
  // 1.5 + 0.6 = 2.1 seconds, just past the wait. The early Update must not have restarted the
  // clock, or 0.6 would not be enough.
  Frames(0.6);
  ai.Update();
  ASSERT_EQ(enemy->buildQueue.size(), 1u);
  // The queue is busy: no decision, and the clock is not reset.
  Frames(3);
  ai.Update();
  EXPECT_EQ(enemy->buildQueue.size(), 1u);
  enemy->buildQueue.clear();
  // No time passes between clearing the queue and this call, so it buys only because the three
  // busy seconds counted towards the wait.
  ai.Update();  // the next decision comes as soon as the queue empties
  EXPECT_EQ(enemy->buildQueue.size(), 1u);
}

TEST_F(TeamAiTest, WithEveryTargetMetOneOfEachSoldierTypeIsQueuedEveryTwoSeconds) {
  enemy->teamVariables->unitTypes = {Unit::MINER, Unit::ARCHER, Unit::BLADEKIN};
  // A target of 0 is met by an empty army, so the commander goes on to its rule for when nothing
  // is lacking.
  Targets(*enemy->teamVariables, {{Unit::MINER, 0}, {Unit::ARCHER, 0}, {Unit::BLADEKIN, 0}});
  TeamAi ai(*enemy);
  enemy->gold = 5000;
  Frames(2.1);
  ai.Update();
  // The miner is left out because it is no soldier, and the rest follow the buy order, not the
  // order of the list above.
  EXPECT_EQ(Queued(enemy), (std::vector<Unit::Type>{Unit::BLADEKIN, Unit::ARCHER}));
  enemy->buildQueue.clear();
  // The queue is empty again, so only the clock holds the next purchase back: nothing after 1
  // second, two units after 1 + 1.1 = 2.1.
  Frames(1);
  ai.Update();
  EXPECT_TRUE(enemy->buildQueue.empty());
  Frames(1.1);
  ai.Update();
  EXPECT_EQ(Queued(enemy).size(), 2u);
}

TEST_F(TeamAiTest, UnmetTargetThatNobodyCanAffordBuysNothingRatherThanTheRest) {
  enemy->teamVariables->unitTypes = {Unit::GIANT, Unit::BLADEKIN};
  Targets(*enemy->teamVariables, {{Unit::GIANT, 1}, {Unit::BLADEKIN, 0}});
  TeamAi ai(*enemy);
  enemy->gold = 100;
  Frames(2.1);
  ai.Update();
  EXPECT_TRUE(enemy->buildQueue.empty());
}

TEST_F(TeamAiTest, BalanceOfPowersIsEvenForTwoEmptyArmiesAndCountsAgainstAnEmptyField) {
  TeamAi ai(*enemy);
  // Two empty armies give 1 and not 0 / 0. Against an empty field the divisor acts as 1, so 10 to
  // 0 gives 10, while 10 to 4 gives 2.5.
  EXPECT_FLOAT_EQ(ai.BalanceOfPowersRatio(), 1);
  enemy->militaryPopulation = 10;
  EXPECT_FLOAT_EQ(ai.BalanceOfPowersRatio(), 10);
  friendly->militaryPopulation = 4;
  EXPECT_FLOAT_EQ(ai.BalanceOfPowersRatio(), 2.5f);
  // The plain difference, own army less the other: 10 - 4 = 6.
  EXPECT_FLOAT_EQ(ai.BalanceOfPowers(), 6);
}

TEST_F(TeamAiTest, ArmyWithAGiantNeverHidesAndAlwaysAttacks) {
  TeamAi ai(*friendly);
  Spawn(friendly, Unit::GIANT, {0, LANE, 0});
  EnemyFrontAt(-4, 20);  // overwhelming enemy at the wall
  // With 0 against 20 the numbers speak for hiding. The Giant is still found, so the rule looks at
  // the units and not at this count.
  friendly->militaryPopulation = 0;
  EXPECT_FALSE(ai.ShouldGarrison());
  EXPECT_TRUE(ai.ShouldUnGarrison());
  EXPECT_TRUE(ai.ShouldAttack());
  EXPECT_FALSE(ai.ShouldDefend());
  friendly->stance = Team::DEFEND;
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::ATTACK);
  // A second step must not swing back to DEFEND, as it would if ShouldDefend ignored the Giant.
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::ATTACK);
}

TEST_F(TeamAiTest, GoldRushLevelAttacksAtOnceAndNeverFallsBack) {
  level->goldDistrubtionType = GOLD_DISTRIBUTION_TYPE::GOLD_RUSH;
  TeamAi ai(*friendly);
  EnemyFrontAt(30, 1);
  friendly->militaryPopulation = 1;
  friendly->stance = Team::DEFEND;
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::ATTACK);
  friendly->militaryPopulation = 0;
  enemy->militaryPopulation = 30;
  EXPECT_FALSE(ai.ShouldDefend());
}

TEST_F(TeamAiTest, GarrisonIsNotOrderedAgainWithinSixSecondsUnlessTheArmyIsEmptyAndTheEnemyClose) {
  TeamAi ai(*friendly);
  friendly->militaryPopulation = 2;
  EnemyFrontAt(-8 + 10, 10);  // the enemy's average 10 from the wall, 8 stronger
  Frames(5);
  EXPECT_FALSE(ai.ShouldGarrison());  // the first 6 s of a battle count as just after an order
  Frames(1.5);
  friendly->stance = Team::DEFEND;
  // The order has to be given through UpdateStance, because giving it is what starts the six
  // seconds; ShouldGarrison only answers.
  ai.UpdateStance();
  ASSERT_EQ(friendly->stance, Team::GARRISON);
  friendly->stance = Team::DEFEND;  // someone else ordered the army out
  Frames(3);
  EXPECT_FALSE(ai.ShouldGarrison());
  friendly->militaryPopulation = 0;
  EXPECT_TRUE(ai.ShouldGarrison());  // no soldiers left and the enemy within 16
  friendly->militaryPopulation = 2;
  Frames(3.1);
  // The true answer three seconds ago did not restart the wait, so 3 + 3.1 = 6.1 seconds have
  // passed since the order.
  EXPECT_TRUE(ai.ShouldGarrison());
}

TEST_F(TeamAiTest, LowStatueNeverHidesAndAlwaysComesOut) {
  engine::SceneObject* o = world.Instantiate("Units/Statue");
  auto* statue = o->GetComponent<Unit>();
  statue->maxHealth = statue->health = 1000;
  MakeTeams(statue, nullptr);
  TeamAi ai(*friendly);
  EnemyFrontAt(-6, 10);
  friendly->militaryPopulation = 0;
  // No time has passed, so only the exception for an empty army with the enemy close can allow
  // this order.
  EXPECT_TRUE(ai.ShouldGarrison());
  // The army and the enemy stay as they were. The statue's 299 of 1000 alone turns the answer
  // round.
  statue->health = 299;
  EXPECT_FALSE(ai.ShouldGarrison());
  EXPECT_TRUE(ai.ShouldUnGarrison());
}

TEST_F(TeamAiTest, OneOrderPerStepInTheRulesOrder) {
  TeamAi ai(*friendly);
  level->friendlyTeam.aiAttackMilitaryPopulationTarget = 5;
  friendly->militaryPopulation = 12;
  EnemyFrontAt(40, 2);  // far away and weak: come out, and attack
  friendly->stance = Team::GARRISON;
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::DEFEND);  // not straight to ATTACK
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::ATTACK);
  // The attack stops when the army shrinks below 0.6 of its target.
  friendly->militaryPopulation = 2;
  // 0.6 of the target of 5 is 3, and 2 is below it. The armies are even at 2 each, so the retreat
  // does not come from being outnumbered.
  enemy->militaryPopulation = 2;
  ai.UpdateStance();
  EXPECT_EQ(friendly->stance, Team::DEFEND);
}

TEST_F(TeamAiTest, CommanderDoesNothingOnLevelsThatAreNotStandard) {
  // Gold, the elapsed time and an attack target of 0 all invite the commander to act, which leaves
  // the level's type as the one thing that stops it.
  level->levelType = LEVEL_TYPE::DEFENCE;
  enemy->teamVariables->unitTypes = {Unit::BLADEKIN};
  TeamAi ai(*enemy);
  enemy->gold = 5000;
  enemy->stance = Team::DEFEND;
  level->enemyTeam.aiAttackMilitaryPopulationTarget = 0;
  Frames(2.1);
  ai.Update();
  EXPECT_TRUE(enemy->buildQueue.empty());
  EXPECT_EQ(enemy->stance, Team::DEFEND);
}

}  // namespace
}  // namespace veloria::testing
