// Archers in a whole battle: two computer commanders on the third level build field archers,
// the archers and the castle archers shoot, and their arrows strike enemies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/battle/BattleReport.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/units/Archer.h"
#include "game/units/Arrow.h"
#include "game/units/Unit.h"

namespace veloria::testing {
namespace {

TEST(ArcherBattleTest, CommandersBuildArchersWhoseArrowsStrikeEnemiesInAWholeBattle) {
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  CampaignData::ResetStaticState();
  int mostArchers = 0;
  // -1 means no shot seen yet. The checks after the battle need 0 or more, so a side that never
  // shoots fails.
  double firstFriendlyShot = -1, firstEnemyShot = -1;
  int arrowsSeenFlying = 0, arrowsSeenInEnemies = 0;
  AutoplayOptions options;
  options.level = "Level3";
  options.seed = 3;
  options.maxSeconds = 600;
  // Runs during RunAutoplayBattle and writes to the locals above by reference, so they are only
  // read once that call has returned.
  options.observer = [&](const Game& game, double seconds) {
    for (Team* t : {game.friendlyTeam.get(), game.enemyTeam.get()}) {
      int n = 0;
      for (Unit* u : t->units) n += dynamic_cast<Archer*>(u) != nullptr ? 1 : 0;
      // Keeps the highest count on one side at one moment; the sides are not added up. One archer
      // on each side gives 1, not 2.
      mostArchers = std::max(mostArchers, n);
    }
    // The test for a negative value keeps the first sample after a launch, since the launch time
    // stays above zero in later ones. The value is when the shot was noticed, not when it was
    // fired.
    if (firstFriendlyShot < 0 && game.friendlyTeam->lastProjectileLaunchTime > 0) firstFriendlyShot = seconds;
    if (firstEnemyShot < 0 && game.enemyTeam->lastProjectileLaunchTime > 0) firstEnemyShot = seconds;
    for (Arrow* a : Arrow::All())
      if (a->object().activeInHierarchy()) {
        if (!a->hasStopped) ++arrowsSeenFlying;
        // Counts sightings, not arrows: one arrow that stays in an enemy for three samples adds 3.
        // An arrow stuck in something without a team does not count.
        if (a->stuckIn && a->stuckIn->team && a->stuckIn->team != a->team) ++arrowsSeenInEnemies;
      }
  };
  BattleReport report = RunAutoplayBattle(options);
  EXPECT_GE(mostArchers, 2);
  EXPECT_GE(firstFriendlyShot, 0);
  EXPECT_GE(firstEnemyShot, 0);
  EXPECT_GT(arrowsSeenFlying, 0);
  EXPECT_GT(arrowsSeenInEnemies, 0);  // sampled once a second: some of the hits
  // The battle must have been decided by the time the run returns, not merely have run out of
  // time.
  EXPECT_NE(report.winner, "none");
  engine::Store::SetInstance(nullptr);
  CampaignData::ResetStaticState();
}

}  // namespace
}  // namespace veloria::testing
