// The undead through the real templates: the crawl after a first lethal blow, head shots, the
// pounce, the summoner's quickening, leaders that are never stunned and the shared groan.
#include "game/ai/ZombieAi.h"
#include "tests/game/modes/nights/NightWorld.h"

namespace veloria::testing {
namespace {

class ZombieTest : public NightWorld {
 protected:
  void SetUp() override {
    NightWorld::SetUp();
    StartNight();
    night->CancelTimers();  // no wave: each test places its own undead
  }
};

TEST_F(ZombieTest, AFirstLethalBodyBlowMakesItCrawlWithFullHealthAndTheNextOneKills) {
  Zombie* z = Undead(Unit::ZOMBIE, 10);
  ASSERT_NE(z, nullptr);
  const int killedBefore = EndlessRotlingsData::_zombiesKilled;
  z->Damage(10000, 1, nullptr, false, false);
  EXPECT_FALSE(z->IsDead());
  EXPECT_TRUE(z->isInCrawlMode);
  EXPECT_FLOAT_EQ(z->health, z->maxHealth);
  EXPECT_EQ(z->runAnimations, z->crawlWalkAnimations);
  z->Damage(10000, 1, nullptr, false, false);  // within 1.5 s of falling: nothing
  EXPECT_FLOAT_EQ(z->health, z->maxHealth);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_zombiesKilled), killedBefore);
  Run(1.6);
  z->Damage(10000, 1, nullptr, true, false);  // a head shot on a crawler is a plain blow, and kills
  EXPECT_TRUE(z->IsDead());
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_zombiesKilled), killedBefore + 1);
  EXPECT_EQ(static_cast<int>(EndlessRotlingsData::_totalZombiesKilled), killedBefore + 1);
}

TEST_F(ZombieTest, HeadShotsAndKindsThatCannotCrawlDieOutright) {
  struct Case {
    Unit::Type type;
    bool headShot;
    bool diesOutright;
  };
  const Case cases[] = {{Unit::ZOMBIE, true, true},          {Unit::ZOMBIE, false, false},
                        {Unit::ZOMBIE_RUNNER, false, true},  {Unit::ZOMBIE_GROLM, true, true},
                        {Unit::ZOMBIE_TANK, false, false}};
  float x = 5;
  for (const Case& c : cases) {
    Zombie* z = Undead(c.type, x += 2);
    ASSERT_NE(z, nullptr);
    z->Damage(1e6f, 1, nullptr, c.headShot, false);
    EXPECT_EQ(z->IsDead(), c.diesOutright) << Unit::TypeName(c.type) << (c.headShot ? " head shot" : "");
  }
}

TEST_F(ZombieTest, APounceFromThreeStridesSetsItsPowerAndPushesEveryStepUntilItStrikes) {
  Run(10.5);  // past the first pounce's cooldown
  Zombie* z = Undead(Unit::ZOMBIE_RUNNER, 10);
  ASSERT_NE(z, nullptr);
  Unit* prey = Friendly().BuildUnit(Unit::BLADEKIN, true);
  ASSERT_NE(prey, nullptr);
  z->SetPosition({10, -3.5f, 0});
  z->FaceDirection(-1);
  // The prey's attack spot lies exactly three strides ahead of the runner.
  prey->SetPosition({10 - 3 - z->attackRange * 0.7f, -3.5f, 0});
  auto* ai = dynamic_cast<ZombieAi*>(z->ai.get());
  ASSERT_NE(ai, nullptr);
  ai->target = prey;
  ai->Update();
  EXPECT_NEAR(z->pouncePower, 120, 0.5f);
  EXPECT_TRUE(z->IsInPounceAttack());
  const float x0 = z->x();
  world->Frame(1.0 / 60);
  EXPECT_LT(z->x(), x0);  // driven along its facing
  const float started = z->lastPounceAttack;
  Run(0.7);
  z->PounceAttack();  // within the cooldown: no second pounce
  EXPECT_FLOAT_EQ(z->lastPounceAttack, started);
}

TEST_F(ZombieTest, TheSummonersWaitShrinksFromFiveToTwoSecondsOverTwentySummons) {
  Zombie* z = Undead(Unit::ZOMBIE_TANK_LEADER, 20);
  ASSERT_NE(z, nullptr);
  const std::pair<int, float> table[] = {{0, 5}, {10, 3.5f}, {20, 2}, {35, 2}};
  for (const auto& [summons, interval] : table) {
    z->numberOfSummons = summons;
    EXPECT_FLOAT_EQ(z->SummonInterval(), interval) << summons << " summons";
  }
  z->numberOfSummons = 0;
  z->SpawnRiser();  // raises one through the night and counts it
  EXPECT_EQ(z->numberOfSummons, 1);
  EXPECT_EQ(Enemy().NumberOfUnitsOfType(Unit::ZOMBIE_RISER), 1);
  EXPECT_FALSE(z->CanAttack());  // the wait starts now
}

TEST_F(ZombieTest, LeadersAreNeverStunnedTheOthersAre) {
  const std::pair<Unit::Type, bool> table[] = {
      {Unit::ZOMBIE_LEADER, false}, {Unit::ZOMBIE_TANK_LEADER, false}, {Unit::ZOMBIE, true}, {Unit::ZOMBIE_GROLM, true}};
  float x = 10;
  for (const auto& [type, stunned] : table) {
    Zombie* z = Undead(type, x += 2);
    ASSERT_NE(z, nullptr);
    z->Stun(1.5f, false);
    EXPECT_EQ(z->IsStunned(), stunned) << Unit::TypeName(type);
  }
}

TEST_F(ZombieTest, UndeadGroanOneAtATime) {
  Undead(Unit::ZOMBIE, 12);
  Undead(Unit::ZOMBIE, 13);
  world->Frame(1.0 / 60);  // the first only arms the clock
  EXPECT_EQ(sounds.Count("RotlingsWalking"), 0);
  Zombie::nextZombieWalkingNoiseTime = static_cast<float>(engine::Clock::Now());
  sounds.played.clear();
  Run(0.05);
  EXPECT_EQ(sounds.Count("RotlingsWalking"), 1);
  EXPECT_LE(Zombie::nextZombieWalkingNoiseTime, static_cast<float>(engine::Clock::Now()) + 20);
}

}  // namespace
}  // namespace veloria::testing
