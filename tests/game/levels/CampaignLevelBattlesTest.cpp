// The special campaign levels played headless through the battle runner, as
// `veloria battle --level LevelN --autoplay` plays them: the boss level fought to the end of its
// finale (the runner taps for the player), the counter level decided, with its barricade.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/battle/BattleReport.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/levels/boss/GiantBossLevel.h"
#include "game/progress/CampaignData.h"
#include "game/units/Unit.h"

using namespace veloria;

namespace {

class CampaignLevelBattlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
  }
  void TearDown() override {
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
  }
};

}  // namespace

TEST_F(CampaignLevelBattlesTest, TheBossLevelIsFoughtThroughItsFinaleToAWin) {
  AutoplayOptions options;
  options.level = "Level12";
  options.seed = 3;
  options.maxSeconds = 900;
  bool weakened = false;
  bool sawBoss = false, sawHero = false;
  float taps = 0;
  GiantBossLevel::State lastStep = nullptr;
  options.onFrame = [&](engine::World&, double seconds) {
    auto* level = dynamic_cast<GiantBossLevel*>(Level::instance);
    ASSERT_NE(level, nullptr);
    Game* game = Game::instance;
    // The armies' long fight for the statue is not what is tested here: after a minute the
    // statue is nearly down, as the player's blows would leave it.
    if (!weakened && seconds > 60 && game->enemyStatue) {
      game->enemyStatue->health = game->enemyStatue->maxHealth * 0.04f;
      weakened = true;
    }
    // Nor is the army's long fight with the boss: it comes out already wounded.
    if (level->isGiantAlive && !sawBoss) level->giant->health = level->giant->maxHealth * 0.2f;
    sawBoss = sawBoss || level->isGiantAlive;
    sawHero = sawHero || level->hoplan;
    taps = level->totalTaps;
    lastStep = level->state;
  };
  const BattleReport report = RunAutoplayBattle(options);
  EXPECT_TRUE(sawBoss);
  EXPECT_TRUE(sawHero);
  EXPECT_GE(taps, 4);  // every voice line of the struggle wants its taps
  EXPECT_EQ(lastStep, &GiantBossLevel::Finish);
  EXPECT_EQ(report.winner, "friendly");
}

TEST_F(CampaignLevelBattlesTest, TheCounterLevelIsDecidedAndKeepsItsBarricade) {
  AutoplayOptions options;
  options.level = "Level6";
  options.seed = 1;
  options.maxSeconds = 1800;
  size_t barricades = 0;
  float barricadeX = 0, friendlyX = 0, enemyX = 0;
  options.onFrame = [&](engine::World&, double) {
    Game* game = Game::instance;
    if (barricades == 0 && !game->barricades.empty()) {
      barricades = game->barricades.size();
      barricadeX = game->barricades.front()->x();
      friendlyX = game->friendlyTeam->StatueX();
      enemyX = game->enemyTeam->StatueX();
    }
  };
  const BattleReport report = RunAutoplayBattle(options);
  EXPECT_EQ(barricades, 1u);
  EXPECT_GT(barricadeX, friendlyX);
  EXPECT_LT(barricadeX, enemyX);
  EXPECT_NE(report.winner, "none");
}

TEST_F(CampaignLevelBattlesTest, TheRunnersPlayerCommandsInAnAttackLevelToo) {
  // The enemy's commander rests in an attack level (its waves fight); the stand-in for the
  // player must not, or the battle waits for the time limit with the army in defence.
  AutoplayOptions options;
  options.level = "Level10";
  options.seed = 2;
  options.maxSeconds = 1800;
  bool attacked = false;
  options.onFrame = [&](engine::World&, double) {
    attacked = attacked || Game::instance->friendlyTeam->stance == Team::ATTACK;
  };
  const BattleReport report = RunAutoplayBattle(options);
  EXPECT_TRUE(attacked);
  EXPECT_NE(report.winner, "none");
  EXPECT_LT(report.seconds, 1800);
}
