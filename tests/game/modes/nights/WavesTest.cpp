// The make-up of a night's wave: the rating by night, the budget's split, the order of the list
// and the script's fixed nights, and the undead's strength by night.
#include "tests/game/modes/nights/NightWorld.h"

namespace veloria::testing {
namespace {

using T = Unit::Type;

class WavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshRun();
    night.waveUnits = {{Unit::ZOMBIE, 5}, {Unit::ZOMBIE_RISER, 6}, {Unit::ZOMBIE_RISER_CRAWLER, 5},
                       {Unit::ZOMBIE_THROWER, 10}, {Unit::ZOMBIE_RUNNER, 8}, {Unit::ZOMBIE_TANK, 25}};
  }
  static int Count(const std::vector<T>& wave, T type) { return static_cast<int>(std::count(wave.begin(), wave.end(), type)); }
  EndlessRotlings night;
};

TEST_F(WavesTest, TheRatingGrowsWithTheNightWithinItsRange) {
  struct Range {
    int day, low, high;
  };
  const Range table[] = {{0, 50, 80}, {1, 80, 110}, {2, 130, 160}, {8, 220, 250}, {10, 250, 250}, {30, 250, 250}};
  for (const Range& r : table) {
    for (int seed = 1; seed <= 200; ++seed) {
      engine::Random::Engine().Seed(static_cast<uint64_t>(seed));
      const int rating = EndlessRotlings::GetWaveRating(r.day);
      ASSERT_GE(rating, r.low) << "day " << r.day;
      ASSERT_LE(rating, r.high) << "day " << r.day;
    }
  }
}

TEST_F(WavesTest, TheBudgetIsSharedByWeightAndEquallyWhenEveryWeightIsZero) {
  const std::vector<WaveUnit> entries = {{Unit::ZOMBIE, 5}, {Unit::ZOMBIE_THROWER, 10}};
  EXPECT_EQ(EndlessRotlings::ShareBudget(100, entries, {0, 0}), (std::vector<int>{10, 5}));
  EXPECT_EQ(EndlessRotlings::ShareBudget(100, entries, {0.25f, 0.75f}), (std::vector<int>{5, 7}));
  EXPECT_EQ(EndlessRotlings::ShareBudget(85, {{Unit::ZOMBIE, 5}}, {0.3f}), (std::vector<int>{17}));
}

TEST_F(WavesTest, LeadersComeFirstThenEachKindInCatalogueOrderThenTheExtras) {
  engine::Random::Engine().Seed(11);
  const std::vector<T> wave = night.BuildWave(200, {Unit::ZOMBIE_THROWER, Unit::ZOMBIE_LEADER, Unit::ZOMBIE}, true);
  const int leaders = Count(wave, Unit::ZOMBIE_LEADER);
  ASSERT_GE(leaders, 1);
  ASSERT_LE(leaders, 3);
  for (int i = 0; i < leaders; ++i) EXPECT_EQ(wave[static_cast<size_t>(i)], Unit::ZOMBIE_LEADER);
  // After the leaders: the ZOMBIE block (catalogue first), the throwers, then 20 extra ZOMBIEs.
  std::vector<T> rest(wave.begin() + leaders, wave.end());
  ASSERT_GE(rest.size(), 20u);
  for (size_t i = rest.size() - 20; i < rest.size(); ++i) EXPECT_EQ(rest[i], Unit::ZOMBIE);
  const std::vector<T> weighted(rest.begin(), rest.end() - 20);
  EXPECT_TRUE(std::is_sorted(weighted.begin(), weighted.end(), [](T a, T b) { return a == Unit::ZOMBIE && b != Unit::ZOMBIE; }));
  EXPECT_LE(Count(weighted, Unit::ZOMBIE) * 5 + Count(weighted, Unit::ZOMBIE_THROWER) * 10, 200);
  // Every kind of the wave is now seen, and the same seed gives the same wave.
  const std::vector<T> seen = EndlessRotlingsData::_unitsSeen;
  EXPECT_EQ(seen, (std::vector<T>{Unit::ZOMBIE_THROWER, Unit::ZOMBIE_LEADER, Unit::ZOMBIE}));
  engine::Random::Engine().Seed(11);
  EXPECT_EQ(night.BuildWave(200, {Unit::ZOMBIE_THROWER, Unit::ZOMBIE_LEADER, Unit::ZOMBIE}, true), wave);
}

TEST_F(WavesTest, TheScriptsFixedNights) {
  for (int seed = 1; seed <= 40; ++seed) {
    FreshRun();
    engine::Random::Engine().Seed(static_cast<uint64_t>(seed));
    // Night 1: ZOMBIEs only, as many as the rating buys.
    const int rating = EndlessRotlings::GetWaveRating(0);
    const std::vector<T> first = night.StandardWave(rating, 0);
    EXPECT_EQ(Count(first, Unit::ZOMBIE), rating / 5);
    EXPECT_EQ(first.size(), static_cast<size_t>(rating / 5));
    // Night 2, with ZOMBIE seen: risers or throwers by budget, plus a tenth of the rating in ZOMBIEs.
    const std::vector<T> second = night.StandardWave(85, 1);
    const int risers = Count(second, Unit::ZOMBIE_RISER), throwers = Count(second, Unit::ZOMBIE_THROWER);
    EXPECT_TRUE((risers == 85 / 6 && throwers == 0) || (throwers == 85 / 10 && risers == 0)) << risers << " " << throwers;
    EXPECT_EQ(Count(second, Unit::ZOMBIE), 9);
    // Night 10: the boss, once or twice.
    const int grolms = Count(night.StandardWave(250, 9), Unit::ZOMBIE_GROLM);
    EXPECT_GE(grolms, 1);
    EXPECT_LE(grolms, 2);
  }
}

TEST_F(WavesTest, UndeadGrowStrongerEveryFourNightsFromTheNinth) {
  const std::pair<int, float> table[] = {{0, 1}, {4, 1}, {7, 1}, {8, 1.5f}, {11, 1.5f}, {12, 2.25f}, {16, 3.375f}, {20, 5.0625f}};
  for (const auto& [day, m] : table) EXPECT_FLOAT_EQ(night.StrengthMultiplier(day), m) << "day " << day;
}

}  // namespace
}  // namespace veloria::testing
