// The last level played to its end by the scripted player: the statue's
// break, the boss, the finale's struggle driven by taps, the win and the way on to the armory.
#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"

using namespace program_run;

TEST(BossWalkTest, TheBossLevelIsPlayedThroughItsFinaleToTheWin) {
  const fs::path folder = ShotFolder("boss");
  const Result run =
      Play(folder, "--debug --level Level12 --script '" + ScriptPath("boss_walk.script").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* shot : {"boss_01_statue_breaking.png", "boss_02_explosion.png", "boss_03_giant_freed.png",
                           "boss_04_boss.png", "boss_05_hero_runs.png", "boss_06_struggle.png",
                           "boss_07_close_up.png", "boss_08_won.png"})
    ExpectPicture(folder / shot);
}
