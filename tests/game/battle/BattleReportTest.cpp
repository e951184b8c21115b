// Whole battles played by the two computer commanders, headless: a level ends with a fallen
// statue, and over a range of seeds either side can win.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/battle/BattleReport.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/Unit.h"
#include "game/progress/CampaignData.h"

namespace veloria::testing {
namespace {

class BattleReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    engine::Localization::Load();
  }
  void TearDown() override {
    CampaignData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }
};

TEST_F(BattleReportTest, ABattlePlayedOutWithNobodyListeningRendersNoMusic) {
  engine::ClipLibrary& clips = engine::ClipLibrary::Global();
  AutoplayOptions options;
  options.level = "Level3";
  options.seed = 2;
  options.maxSeconds = 5;
  const engine::AudioClip* track = nullptr;
  options.onFrame = [&](engine::World&, double) { track = clips.Music("BattleMusic"); };
  RunAutoplayBattle(options);
  ASSERT_NE(track, nullptr);  // the battle asked for its music and got the track
  EXPECT_FALSE(track->isLoaded());
  EXPECT_FALSE(clips.musicRenderingStarted());
  // The program's own choice comes back: a later window still hears its music.
  EXPECT_FALSE(clips.musicRenderingHeld());
}

TEST_F(BattleReportTest, CommandersOnBothSidesPlayLevelThreeToAFallenStatueAndEitherSideCanWin) {
  std::set<std::string> winners;
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    AutoplayOptions options;
    options.level = "Level3";
    options.seed = seed;
    BattleReport report = RunAutoplayBattle(options);
    SCOPED_TRACE(report.ToJson());
    ASSERT_NE(report.winner, "none");  // no battle stalls
    winners.insert(report.winner);
    EXPECT_GT(report.friendly.goldMined, 0);
    EXPECT_GT(report.enemy.goldMined, 0);
    EXPECT_GT(report.friendly.built, 2);
    EXPECT_GT(report.enemy.built, 2);
    // Kills are counted by the killer's type; every fallen soldier was felled by someone.
    for (const auto* side : {&report.friendly, &report.enemy}) {
      const BattleReport::Side& other = side == &report.friendly ? report.enemy : report.friendly;
      int kills = 0;
      for (const auto& [type, n] : other.killsByType) kills += n;
      EXPECT_GE(kills, side->lost);
    }
    EXPECT_GT(report.winner == "friendly" ? report.friendly.killsByType.size() : report.enemy.killsByType.size(), 0u);
    // Minutes, not seconds: both sides build up before one breaks through.
    EXPECT_GT(report.seconds, 45);
    EXPECT_LT(report.seconds, 1500);  // a battle whose mines run dry still ends on the statues' income
  }
  EXPECT_EQ(winners.size(), 2u);
}

TEST_F(BattleReportTest, SameSeedPlaysTheSameBattle) {
  AutoplayOptions options;
  options.seed = 3;
  const std::string first = RunAutoplayBattle(options).ToJson();
  EXPECT_EQ(RunAutoplayBattle(options).ToJson(), first);
}

}  // namespace
}  // namespace veloria::testing
