// The tournament played through the real program, headless, as a person would: started on
// Normal, the first round won (development key), the ladder telling the round, the second round
// given up, the result and the wait; the program started again at once still waiting, then
// three hours later (the tournament clock moved by VELORIA_CLOCK_OFFSET), in Chinese, and a new
// tournament begun.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Result;
using program_run::ScriptPath;

Result Play(const fs::path& folder, const std::string& arguments) {
  return program_run::Play(folder, "--seed 3 --scene Tournament " + arguments);
}

}  // namespace

TEST(TournamentWalkTest, ARoundIsWonTheNextLostAndAfterTheWaitANewTournamentStarts) {
  const fs::path folder = program_run::ShotFolder("tournament");
  const Result first = Play(folder, "--debug --script '" + ScriptPath("tournament_walk_1.script").string() + "'");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("Tournament round First Round"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Won a tournament level"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Tournament round Quater Finals"), std::string::npos) << first.output;

  // Started again at once, the wait holds.
  const Result again = Play(folder, "--script '" + ScriptPath("tournament_wait.script").string() + "'");
  EXPECT_EQ(again.exitCode, 0) << again.output;
  // Three hours on: the wait has run out.
  setenv("VELORIA_CLOCK_OFFSET", "10800", 1);
  const Result later = Play(folder, "--language zh --script '" + ScriptPath("tournament_walk_2.script").string() + "'");
  unsetenv("VELORIA_CLOCK_OFFSET");
  EXPECT_EQ(later.exitCode, 0) << later.output;
  for (const char* shot : {"tournament_01_start.png", "tournament_02_first_round.png", "tournament_03_battle.png",
                           "tournament_04_ladder_opening.png", "tournament_05_ladder_progress.png",
                           "tournament_06_next_match.png", "tournament_07_lost.png", "tournament_08_wait.png",
                           "tournament_09_still_waiting.png", "tournament_10_ready_zh.png",
                           "tournament_11_first_round_zh.png"})
    ExpectPicture(folder / shot);
}

TEST(TournamentWalkTest, ACrownWonOpensTheTrophyRoomAndTheAvatarItUnlocks) {
  const fs::path folder = program_run::ShotFolder("tournament-crown");
  const Result run = Play(folder, "--debug --script '" + ScriptPath("tournament_crown.script").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The locked avatar was looked at, never kept; the unlocked one was.
  EXPECT_NE(run.output.find("Avatar set failed: \"Giant\" is still locked"), std::string::npos) << run.output;
  for (const char* shot : {"crown_01_ladder_won.png", "crown_02_result.png", "crown_03_trophies.png",
                           "crown_04_locked_avatar.png", "crown_05_avatar_chosen.png"})
    ExpectPicture(folder / shot);
}
