// The first battle's lesson on the real level: each step waits for its action and keeps its
// own clock, the starting gold lets the lesson work, the skip hands out the lesson's army, and
// the enemy cannot grow while it has more than one soldier.
#include <string>

#include "engine/store/Store.h"
#include "game/controls/Hud.h"
#include "game/levels/tutorial/LessonHud.h"
#include "game/levels/tutorial/Tutorial.h"
#include "game/units/Miner.h"
#include "game/units/Statue.h"
#include "tests/game/levels/LessonWorld.h"

namespace veloria::testing {
namespace {

class TutorialTest : public LessonWorld {
 protected:
  Tutorial& Lesson() { return *dynamic_cast<Tutorial*>(Level::instance); }
  std::string Step() { return Lesson().StateName(); }
  bool ReachStep(const std::string& step, double seconds) {
    return RunUntil([&] { return Step() == step; }, seconds);
  }
  // Seconds until the lesson leaves `step`, running the player's actions meanwhile.
  double SecondsIn(const std::string& step, double limit) {
    const double start = Now();
    RunUntil([&] { return Step() != step; }, limit);
    return Now() - start;
  }
  Unit* FirstMiner() {
    for (Unit* u : Friendly().units)
      if (u->type == Unit::MINER) return u;
    return nullptr;
  }
};

TEST_F(TutorialTest, EachStepWaitsForItsActionAndKeepsItsClock) {
  Start("Level1");
  ASSERT_NE(dynamic_cast<Tutorial*>(Level::instance), nullptr);
  Run(0.1);
  EXPECT_EQ(Step(), "BuildMiner");
  EXPECT_TRUE(Lesson().isInRailsTutorial);
  for (Unit* u : {game->friendlyStatue, game->enemyStatue})
    EXPECT_FALSE(dynamic_cast<Statue*>(u)->isPassiveIncomeEnabled);

  // Nothing happens until the player buys the miner; the purchase leaves no gold, so the
  // digging step cannot end before a bag comes home.
  Run(5);
  EXPECT_EQ(Step(), "BuildMiner");
  EXPECT_EQ(Lesson().currentMessage, "tutorial_build_miner");
  Friendly().QueueUnit(Unit::MINER);
  EXPECT_EQ(Friendly().gold, 0);
  ASSERT_TRUE(ReachStep("SelectMiner", 10));
  const float lane = Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * 0.8f;
  EXPECT_FLOAT_EQ(FirstMiner()->y(), lane);

  // The arrow at the miner comes only after seven seconds of waiting.
  hooks.pointed = 0;
  Run(6.5);
  EXPECT_EQ(hooks.pointed, 0);
  Run(1);
  EXPECT_GT(hooks.pointed, 0);
  EXPECT_FLOAT_EQ(hooks.lastDistance, 2);
  EXPECT_FLOAT_EQ(hooks.lastTimeToLive, 0.1f);
  EXPECT_EQ(Step(), "SelectMiner");

  auto* miner = dynamic_cast<Miner*>(FirstMiner());
  const int ownHit = miner->amountMinedPerHit;
  lesson::Select(miner);
  Run(0.1);
  ASSERT_EQ(Step(), "MineGold");
  EXPECT_EQ(miner->amountMinedPerHit, miner->bagSize / 3 + 1);
  // Let go, the miner is taken again: the step is about digging by hand.
  lesson::Select(nullptr);
  Run(0.1);
  EXPECT_EQ(lesson::Selected(), miner);
  player = [this] { Lesson().PlayAsThePlayer(); };
  ASSERT_TRUE(ReachStep("DeselectMiner", 20));
  EXPECT_EQ(miner->amountMinedPerHit, ownHit);
  lesson::Select(nullptr);
  player = nullptr;
  Run(0.1);
  ASSERT_EQ(Step(), "BuildTwoBladekin");
  EXPECT_EQ(Friendly().gold, 250);
  EXPECT_EQ(Lesson().currentMessage, "tutorial_build_bladekin_1");
}

TEST_F(TutorialTest, TheBladekinStepCountsOnlySoldiersOnTheField) {
  Start("Level1");
  player = [this] {
    if (Step() != "BuildTwoBladekin") Lesson().PlayAsThePlayer();
  };
  ASSERT_TRUE(ReachStep("BuildTwoBladekin", 60));
  player = nullptr;
  Friendly().gold = 1000;
  // One queued: the second is asked for; two queued, or one trained and one queued: wait.
  Friendly().QueueUnit(Unit::BLADEKIN);
  Run(0.1);
  EXPECT_EQ(Lesson().currentMessage, "tutorial_build_bladekin_2");
  Friendly().QueueUnit(Unit::BLADEKIN);
  Run(0.1);
  EXPECT_EQ(Lesson().currentMessage, "tutorial_build_bladekin_3");
  ASSERT_TRUE(RunUntil([&] { return Friendly().NumberOfUnitsOfType(Unit::BLADEKIN) == 1; }, 10));
  Run(0.1);
  EXPECT_EQ(Step(), "BuildTwoBladekin");
  EXPECT_EQ(Lesson().currentMessage, "tutorial_build_bladekin_3");
  ASSERT_TRUE(ReachStep("Attack", 10));
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::BLADEKIN), 2);

  // The attack lesson speaks after six seconds, and waits for the stance.
  Run(5.5);
  EXPECT_NE(Lesson().currentMessage, "tutorial_attack");
  Run(1);
  EXPECT_EQ(Lesson().currentMessage, "tutorial_attack");
  Run(5);
  EXPECT_EQ(Step(), "Attack");
  Friendly().Attack();
  Run(0.1);
  ASSERT_EQ(Step(), "SwipeToMoveScreenAndLookAtEnemyCastle");

  // Never scrolling, the player still moves on after eight seconds; then the enemy is
  // reinforced and the camera is pulled to its statue for five.
  const int archers = Enemy().NumberOfUnitsOfType(Unit::ARCHER);
  const double swipe = SecondsIn("SwipeToMoveScreenAndLookAtEnemyCastle", 20);
  EXPECT_NEAR(swipe, 8, 0.1);
  ASSERT_EQ(Step(), "KillTheStatue");
  EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::ARCHER), archers + 1);
  EXPECT_EQ(engine::Store::Instance().GetInt(Tutorial::SEEN_KEY, 0), 0);
  const double statue = SecondsIn("KillTheStatue", 20);
  EXPECT_NEAR(statue, 5, 0.1);
  EXPECT_EQ(Step(), "WaitToShowTipForBuildingUnits");
  EXPECT_EQ(engine::Store::Instance().GetInt(Tutorial::SEEN_KEY, 0), 1);
}

// The lesson needs the first miner to spend every coin, and the skip button to stay while the
// player could still start over: whatever the difficulty charges the enemy, the player's price
// stays the miner's own.
TEST_F(TutorialTest, TheStartingGoldBuysExactlyTheFirstMinerAtEveryDifficultysPrices) {
  for (float enemyCost : {1.0f, 1.25f, 1.5f}) {
    SCOPED_TRACE(enemyCost);
    Start("Level1");
    game->difficultyModifers.unitCost = enemyCost;
    EXPECT_GE(Friendly().gold, Tutorial::SKIP_GOLD);
    Friendly().QueueUnit(Unit::MINER);
    EXPECT_EQ(Friendly().gold, 0);
    EXPECT_EQ(Friendly().buildQueue.size(), 1u);
    Leave();
  }
}

// On normal difficulty the first battle keeps the items out of the way; other battles show them.
TEST_F(TutorialTest, TheItemBarIsHiddenInTheFirstBattleOnNormalDifficulty) {
  struct Case {
    const char* level;
    bool shown;
  };
  for (const Case& c : {Case{"Level1", false}, Case{"Level3", true}}) {
    SCOPED_TRACE(c.level);
    Start(c.level, true);
    ASSERT_NE(Hud::instance, nullptr);
    EXPECT_EQ(Hud::instance->inventoryHud->activeSelf(), c.shown);
    Leave();
  }
}

TEST_F(TutorialTest, ASkipHandsOutTheLessonsArmyAndKeepsTheStatuesIncomeOff) {
  engine::Store::Instance().SetInt(Tutorial::SEEN_KEY, 1);
  Start("Level1");
  Run(0.1);
  const int enemyArchers = Enemy().NumberOfUnitsOfType(Unit::ARCHER);
  const int enemyMiners = Enemy().NumberOfUnitsOfType(Unit::MINER);
  Lesson().SkipTutorial();
  Run(0.1);
  EXPECT_EQ(Step(), "Finish");
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::MINER), 2);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::BLADEKIN), 2);
  EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::ARCHER), enemyArchers + 1);
  EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::MINER), enemyMiners + 2);
  EXPECT_TRUE(Lesson().isInRailsTutorial);
  EXPECT_FALSE(dynamic_cast<Statue*>(game->friendlyStatue)->isPassiveIncomeEnabled);
  Run(10);
  EXPECT_EQ(Step(), "Finish");
}

TEST_F(TutorialTest, TheEnemyCannotBuyWhileItHasMoreThanOneSoldier) {
  Start("Level1");
  Run(0.5);
  while (Enemy().militaryPopulation < 2) Enemy().BuildUnit(Unit::BLADEKIN, true);
  Enemy().gold = 500;
  Run(0.1);
  EXPECT_EQ(Enemy().gold, 0);
}

}  // namespace
}  // namespace veloria::testing
