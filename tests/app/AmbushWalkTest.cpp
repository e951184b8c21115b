// The ambush in the pass through the real program, headless: the item lesson, the ambush, the
// garrison and the defence until sunset played to a win; the next play skipped and abandoned;
// and the play after it shows that the abandoned battle's gift went back. The screenshots
// stay in $VELORIA_SCREENSHOT_DIR (or the temporary folder) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Result;
using program_run::ScriptPath;

Result Play(const fs::path& folder, const char* script, const char* language) {
  return program_run::Play(folder, std::string("--level Level5 --seed 5 --size 1280 --height 720 --language ") +
                                       language + " --script '" + ScriptPath(script).string() + "'");
}

}  // namespace

TEST(AmbushWalkTest, TheLessonTheAmbushAndTheDefenceArePlayedToSunsetAndASkippedGiftGoesBack) {
  const fs::path folder = program_run::ShotFolder("ambush");
  const Result walk = Play(folder, "ambush_walk.script", "en");
  ASSERT_EQ(walk.exitCode, 0) << walk.output;
  const Result skip = Play(folder, "ambush_skip.script", "zh");
  ASSERT_EQ(skip.exitCode, 0) << skip.output;
  const Result again = Play(folder, "ambush_again.script", "en");
  EXPECT_EQ(again.exitCode, 0) << again.output;
  for (const char* shot : {"ambush_01_gather.png", "ambush_02_inventory.png", "ambush_04_cast.png", "ambush_05_ambush.png",
                           "ambush_06_garrison.png", "ambush_07_archers.png", "ambush_08_defence.png",
                           "ambush_09_sunset.png", "ambush_skip_1_offered.png", "ambush_skip_2_ambush.png"})
    ExpectPicture(folder / shot);
}
