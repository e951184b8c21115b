// The ambush levels on their real content: the lesson's gold rush is a gift that goes back
// unless cast, a skip leaves neither slow motion nor the arrow behind, the first ambush is won
// at sunset whatever is left of the enemy and the last only once no enemy stands, and a lesson
// that has eased the clock to a stop still hears the player.
#include <string>

#include "engine/core/Clock.h"
#include "engine/store/Store.h"
#include "game/battle/TeamSweep.h"
#include "game/items/SpellCasting.h"
#include "game/levels/ambush/AmbushLevel.h"
#include "game/levels/ambush/LastAmbushLevel.h"
#include "tests/game/levels/LessonWorld.h"

namespace veloria::testing {
namespace {

constexpr ShopData::Item GOLD_RUSH = ShopData::Item::MINER_GOLD_RUSH;

class AmbushLevelTest : public LessonWorld {
 protected:
  AmbushLevel& Ambush() { return *dynamic_cast<AmbushLevel*>(Level::instance); }
  std::string Step() { return Ambush().StateName(); }
  bool ReachStep(const std::string& step, double seconds) {
    return RunUntil([&] { return Step() == step; }, seconds);
  }
  // The player's own stock before the battle: some gems and two gold rushes of their own.
  void Stock() {
    ShopData::GiveGems(40, false);
    ShopData::AddItem(GOLD_RUSH, 2);
    gemsBefore = ShopData::GetGems();
    rushesBefore = ShopData::GetItemCount(GOLD_RUSH);
  }
  // No statue falls in these tests: the clocks are what they look at.
  void KeepTheStatue() { game->friendlyStatue->maxHealth = game->friendlyStatue->health = 1e7f; }
  int gemsBefore = 0, rushesBefore = 0;
};

TEST_F(AmbushLevelTest, TheLessonsGoldRushIsAGiftAndCastingItKeepsItSpent) {
  Stock();
  Start("Level5");
  ASSERT_NE(dynamic_cast<AmbushLevel*>(Level::instance), nullptr);
  Run(0.1);
  EXPECT_EQ(Step(), "LetsGatherSomeResources");
  EXPECT_EQ(ShopData::GetItemCount(GOLD_RUSH), rushesBefore + 1);
  EXPECT_EQ(ShopData::GetGems(), gemsBefore);
  EXPECT_EQ(Ambush().hustlesToSubtract, 1);
  EXPECT_TRUE(Ambush().pauseSpawnGroups);

  const double gather = Now();
  ASSERT_TRUE(ReachStep("WhatIsTheInventory", 10));
  EXPECT_NEAR(Now() - gather, 4, 0.1);
  Ambush().OpenInventory();
  ASSERT_TRUE(ReachStep("CastMinerHustleToGiveYourWorkersATemproraryBoost", 1));
  Run(1);
  ASSERT_EQ(SpellCasting::FromInventory(GOLD_RUSH), SpellCasting::PlayerCast::CAST);
  Run(0.1);
  EXPECT_EQ(Ambush().hustlesToSubtract, 0);
  EXPECT_EQ(Step(), "OhNoTheAmbushIsStarting");
  Leave();
  // One of the three was cast: the gift, which is not taken back a second time.
  EXPECT_EQ(ShopData::GetItemCount(GOLD_RUSH), rushesBefore);
  EXPECT_EQ(ShopData::GetGems(), gemsBefore);
}

// However the battle ends before the gift is cast, the player keeps exactly what they brought.
TEST_F(AmbushLevelTest, ASkippedOrAbandonedAmbushLeavesGemsAndItemsAsTheyWere) {
  struct Case {
    const char* name;
    const char* leaveIn;  // the step the battle is left in ("" = skipped at once)
    bool skip;
  };
  const Case cases[] = {{"skipped", "", true},
                        {"left at the item bar", "WhatIsTheInventory", false},
                        {"left at the cast", "CastMinerHustleToGiveYourWorkersATemproraryBoost", false},
                        {"skipped at the cast", "CastMinerHustleToGiveYourWorkersATemproraryBoost", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stock();
    Start("Level5");
    Run(0.1);
    player = [this] { Ambush().PlayAsThePlayer(); };
    if (*c.leaveIn) {
      ASSERT_TRUE(ReachStep(c.leaveIn, 20));
    }
    player = nullptr;
    if (c.skip) Ambush().SkipTutorial();
    Run(0.5);
    Leave();
    EXPECT_EQ(ShopData::GetItemCount(GOLD_RUSH), rushesBefore);
    EXPECT_EQ(ShopData::GetGems(), gemsBefore);
    ShopData::ConsumeItem(GOLD_RUSH);
    ShopData::ConsumeItem(GOLD_RUSH);
  }
}

TEST_F(AmbushLevelTest, ASkipFromAStilledLessonRestoresTheClockHidesTheArrowAndStartsTheDefence) {
  Start("Level5");
  Run(0.1);
  const int gold = Friendly().gold;
  const int bladekin = Friendly().NumberOfUnitsOfType(Unit::BLADEKIN);
  engine::Clock::SetScale(0.05f);  // a lesson has eased the game almost to a stop
  hooks.hidden = 0;
  Ambush().SkipTutorial();
  EXPECT_FLOAT_EQ(engine::Clock::Scale(), 1);
  EXPECT_GT(hooks.hidden, 0);
  EXPECT_EQ(Step(), "Ambush");
  EXPECT_EQ(Friendly().gold, gold + 400);
  EXPECT_EQ(Friendly().NumberOfUnitsOfType(Unit::BLADEKIN), bladekin + 2);
  EXPECT_FALSE(Ambush().pauseSpawnGroups);
  EXPECT_EQ(engine::Store::Instance().GetInt(AmbushLevel::SEEN_KEY, 0), 1);
  EXPECT_FLOAT_EQ(Ambush().sunset.timeElapsed, 0);
  // The level's own music takes over from the lesson's loop, played once.
  ASSERT_NE(game->backgroundMusic, nullptr);
  EXPECT_EQ(game->backgroundMusic->clip(), Ambush().backgroundMusic);
  EXPECT_FALSE(game->backgroundMusic->loops());
}

TEST_F(AmbushLevelTest, TheFirstAmbushIsWonAtSunsetEvenWithEnemiesLeftAndTheSunSinksWithTheClock) {
  Start("Level5");
  Run(0.1);
  KeepTheStatue();
  Ambush().SkipTutorial();
  const Sunset& sun = Ambush().sunset;
  ASSERT_NE(sun.sun, nullptr);
  const float top = sun.originalSunPosition.y;
  Run(72.5);
  EXPECT_NEAR(sun.sun->localPosition().y, top + (Sunset::DEFAULT_SUN_SET_POSITION_Y - top) * 0.5f, 0.05f);
  Run(144.5 - 72.5);
  EXPECT_EQ(game->winningTeam, nullptr);
  // Fresh soldiers at the far end: they cannot all be gone by sunset.
  for (int i = 0; i < 3; ++i) Enemy().BuildUnit(Unit::BLADEKIN, true);
  Run(1);
  EXPECT_GT(Enemy().militaryPopulation, 0);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
  EXPECT_FLOAT_EQ(sun.sun->localPosition().y, Sunset::DEFAULT_SUN_SET_POSITION_Y);
}

TEST_F(AmbushLevelTest, TheLastAmbushWaitsAfterSunsetUntilNoEnemyStands) {
  Start("Level9");
  ASSERT_NE(dynamic_cast<LastAmbushLevel*>(Level::instance), nullptr);
  KeepTheStatue();
  Run(144);
  for (int i = 0; i < 3; ++i) Enemy().BuildUnit(Unit::BLADEKIN, true);
  Run(3);
  EXPECT_EQ(game->winningTeam, nullptr);
  EXPECT_GT(Enemy().militaryPopulation, 0);
  KillEveryUnit(Enemy());
  EXPECT_EQ(Enemy().militaryPopulation, 0);
  Run(0.1);
  EXPECT_EQ(game->winningTeam, game->friendlyTeam.get());
}

TEST_F(AmbushLevelTest, AStilledLessonStopsItsClockButStillHearsThePlayer) {
  Start("Level5");
  Run(0.1);
  KeepTheStatue();
  player = [this] {
    if (Step() != "GarrisonYourTroops") Ambush().PlayAsThePlayer();
  };
  ASSERT_TRUE(ReachStep("OhNoTheAmbushIsStarting", 60));
  // The ambush is let loose after six seconds of warning and the lesson moves on after ten.
  const double warned = Now();
  Run(5.8);
  EXPECT_TRUE(Ambush().pauseSpawnGroups);
  Run(0.4);
  EXPECT_FALSE(Ambush().pauseSpawnGroups);
  ASSERT_TRUE(ReachStep("GarrisonYourTroops", 10));
  EXPECT_NEAR(Now() - warned, 10, 0.1);
  player = nullptr;
  Friendly().Defend();
  Run(6);
  EXPECT_LT(engine::Clock::Scale(), 0.01f);
  const float stilled = Ambush().timeInState;
  Run(3);
  EXPECT_NEAR(Ambush().timeInState, stilled, 0.01f);
  EXPECT_EQ(Step(), "GarrisonYourTroops");
  Friendly().Garrison();
  Run(0.1);
  EXPECT_EQ(Step(), "WaitForArchersToKillTheOpponents");
  EXPECT_FLOAT_EQ(engine::Clock::Scale(), 1);
}

TEST_F(AmbushLevelTest, TheStockpileTipComesOnceWhenTheDefenceFirstSitsOnMuchGold) {
  Start("Level5");
  Run(0.1);
  KeepTheStatue();
  Ambush().SkipTutorial();
  Friendly().gold = AmbushLevel::STOCKPILE_GOLD;
  Run(0.5);
  EXPECT_FALSE(Ambush().hasShownBuildSomeUnitsTip);
  Friendly().gold = AmbushLevel::STOCKPILE_GOLD + 1;
  Run(0.1);
  EXPECT_TRUE(Ambush().hasShownBuildSomeUnitsTip);
  EXPECT_EQ(Ambush().currentMessage, "ambush_stockpile");
  Ambush().currentMessage.clear();
  Friendly().gold = 5000;
  Run(1);
  EXPECT_EQ(Ambush().currentMessage, "");
}

}  // namespace
}  // namespace veloria::testing
