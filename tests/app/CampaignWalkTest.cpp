// The campaign loop played through the real program, headless: a new campaign from the
// main menu, by mouse and by keyboard only, two battles won with the development key, the gem fly-in, the unlock
// notices, the armory and the map; then the program started again on the same store shows
// the slot and deletes it. The campaign screens are also drawn in Chinese. The screenshots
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

fs::path ShotFolder(const std::string& run) { return program_run::ShotFolder("campaign-" + run); }
Result Play(const fs::path& folder, const std::string& arguments) {
  return program_run::Play(folder, "--seed 7 " + arguments);
}

}  // namespace

TEST(CampaignWalkTest, NewCampaignIsWonTwiceSpentInTheArmoryAndSurvivesARestartUntilDeleted) {
  const fs::path folder = ShotFolder("walk");
  const Result walk =
      Play(folder, "--debug --script '" + ScriptPath("campaign_walk.script").string() + "'");
  ASSERT_EQ(walk.exitCode, 0) << walk.output;
  for (const char* shot : {"campaign_01_difficulty.png", "campaign_02_gems_flying.png", "campaign_03_win.png",
                           "campaign_04_unlocked_archer.png", "campaign_05_unlocked_castle_archer.png",
                           "campaign_06_armory.png", "campaign_07_marching.png", "campaign_08_map_level2.png",
                           "campaign_09_points_left.png", "campaign_10_map_level3.png"})
    ExpectPicture(folder / shot);

  // A second run of the program on the same data folder: without --debug, as a player starts it.
  const Result back =
      Play(folder, "--scene CampaignMenu --script '" + ScriptPath("campaign_return.script").string() + "'");
  ASSERT_EQ(back.exitCode, 0) << back.output;
  for (const char* shot : {"campaign_11_slots.png", "campaign_12_confirm_delete.png", "campaign_13_deleted.png"})
    ExpectPicture(folder / shot);
}

TEST(CampaignWalkTest, TheSameWalkByKeyboardOnly) {
  const fs::path folder = ShotFolder("keys");
  const Result walk = Play(folder, "--debug --script '" + ScriptPath("campaign_keys.script").string() + "'");
  ASSERT_EQ(walk.exitCode, 0) << walk.output;
  const Result back =
      Play(folder, "--scene CampaignMenu --script '" + ScriptPath("campaign_keys_return.script").string() + "'");
  ASSERT_EQ(back.exitCode, 0) << back.output;
  for (const char* shot : {"keys_01_unlocked.png", "keys_02_buy_focused.png", "keys_03_flag_focused.png",
                           "keys_04_map_level3.png", "keys_05_deleted.png"})
    ExpectPicture(folder / shot);
}

TEST(CampaignWalkTest, TheLastLevelWonEndsTheCampaignWithItsBonusAndOpensEveryLevel) {
  const fs::path folder = ShotFolder("end");
  const Result end =
      Play(folder, "--debug --scene CampaignMenu --script '" + ScriptPath("campaign_end.script").string() + "'");
  ASSERT_EQ(end.exitCode, 0) << end.output;
  for (const char* shot : {"end_01_bonus_flying.png", "end_02_times.png", "end_03_replay_choice.png"})
    ExpectPicture(folder / shot);
}

TEST(CampaignWalkTest, EveryCampaignScreenIsDrawnInBothLanguages) {
  const fs::path folder = ShotFolder("screens");
  for (const char* language : {"en", "zh"}) {
    for (const char* scene : {"CampaignMenu", "Map", "Armory", "EndOfGame"}) {
      const std::string shot = std::string(scene) + "_" + language + ".png";
      const Result r = Play(folder, std::string("--scene ") + scene + " --language " + language +
                                        " --seconds 2 --screenshot '" + (folder / shot).string() + "'");
      EXPECT_EQ(r.exitCode, 0) << scene << " " << language << "\n" << r.output;
      ExpectPicture(folder / shot);
    }
  }
}
