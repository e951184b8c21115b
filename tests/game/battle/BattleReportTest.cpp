// Whole battles played by the two computer commanders, headless: a level ends with a fallen
// statue, and over a range of seeds either side can win.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/battle/BattleReport.h"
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

TEST_F(BattleReportTest, CommandersOnBothSidesPlayLevelThreeToAFallenStatue) {
  AutoplayOptions options;
  options.level = "Level3";
  options.seed = 1;
  BattleReport report = RunAutoplayBattle(options);
  std::printf("%s\n", report.ToJson().c_str());
  EXPECT_NE(report.winner, "none");
  EXPECT_GT(report.friendly.goldMined, 0);
  EXPECT_GT(report.enemy.goldMined, 0);
  EXPECT_GT(report.friendly.built, 1);
  EXPECT_GT(report.enemy.built, 2);
  const auto& winner = report.winner == "friendly" ? report.friendly : report.enemy;
  EXPECT_EQ(winner.killsByType.count("STATUE"), 1u);
  // A battle that reads well: minutes, not seconds or an hour.
  EXPECT_GT(report.seconds, 90);
  EXPECT_LT(report.seconds, 1200);
}

}  // namespace
}  // namespace veloria::testing
