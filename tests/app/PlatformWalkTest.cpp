// The platform pieces played through the program itself: an achievement earned by hand in a
// battle is announced and stored, then shown ticked on the achievements screen after a
// restart; the language panel switches the whole program and the choice survives; quitting
// from the exit panel goes through the host and ends the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Play;
using program_run::Result;
using program_run::ScriptPath;

}  // namespace

TEST(PlatformWalkTest, AnAchievementEarnedInBattleIsAnnouncedStoredAndListedAndTheLanguageChoiceHolds) {
  const fs::path folder = program_run::ShotFolder("platform-walk");
  const Result battle =
      Play(folder, "--level Level3 --seed 5 --script '" + ScriptPath("achievement_battle.script").string() + "'");
  ASSERT_EQ(battle.exitCode, 0) << battle.output;
  ExpectPicture(folder / "achievement_banner.png");

  // A new run of the program over the same data folder.
  const Result menus = Play(folder,
                            "--scene MainMenu --language en --script '" + ScriptPath("platform_menus.script").string() + "'");
  ASSERT_EQ(menus.exitCode, 0) << menus.output;
  for (const char* shot : {"language_panel_en.png", "language_panel_zh.png", "achievements_zh.png",
                           "achievements_zh_2.png", "achievements_en.png"})
    ExpectPicture(folder / shot);
  // Analytics stay out of a run without --debug.
  EXPECT_EQ(menus.output.find("Analytics:"), std::string::npos);
  EXPECT_NE(menus.output.find("Host call: ADShowQuit()"), std::string::npos) << menus.output;
}
