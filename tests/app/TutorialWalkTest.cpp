// The first battle through the real program, headless, as a new player meets it: every lesson
// shows its message and waits for its action, the battle is won, and on the next play the
// skip button is offered and hands out the lesson's army. The screenshots stay in
// $VELORIA_SCREENSHOT_DIR (or the temporary folder) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Result;
using program_run::ScriptPath;

Result Play(const fs::path& folder, const std::string& script, const std::string& language) {
  return program_run::Play(folder, "--level Level1 --seed 5 --size 1280 --height 720 --language " + language +
                                       " --script '" + ScriptPath(script.c_str()).string() + "'");
}

}  // namespace

TEST(TutorialWalkTest, ANewPlayerIsLedStepByStepToAWinAndMaySkipTheLessonNextTime) {
  const fs::path folder = program_run::ShotFolder("tutorial");
  // A first play offers no skip: the button is not there to be tapped.
  fs::create_directories(folder / "first");
  const fs::path firstTap = folder / "first" / "first_tap.script";
  {
    FILE* f = std::fopen(firstTap.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("tap Hud/HudCanvas/Fight\nwait 0.5\ntap Hud/HudCanvas/SkipTutorial/Skip\n", f);
    std::fclose(f);
  }
  const Result offered = program_run::Play(folder / "first", "--level Level1 --seed 5 --script '" + firstTap.string() + "'");
  EXPECT_NE(offered.exitCode, 0);
  EXPECT_NE(offered.output.find("SkipTutorial/Skip: the object is not active"), std::string::npos) << offered.output;

  const Result walk = Play(folder, "tutorial_walk.script", "en");
  ASSERT_EQ(walk.exitCode, 0) << walk.output;
  const Result skip = Play(folder, "tutorial_skip.script", "zh");
  EXPECT_EQ(skip.exitCode, 0) << skip.output;
  for (const char* shot : {"tutorial_02_build_miner.png", "tutorial_03_select_miner.png", "tutorial_04_mine_gold.png",
                           "tutorial_06_one_more.png", "tutorial_08_attack.png", "tutorial_09_swipe.png",
                           "tutorial_10_kill_statue.png", "tutorial_12_won.png", "tutorial_skip_1_offered.png",
                           "tutorial_skip_2_free.png"})
    ExpectPicture(folder / shot);
}
