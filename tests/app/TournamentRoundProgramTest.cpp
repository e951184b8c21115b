// Tournament rounds through the program itself: the battle runner plays every round of a seeded
// tournament with the opponent acting and says what it did; the game starts straight in a
// round with its clock running and the opponent's speech bubble on screen in either language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::Play;

class TournamentRoundProgram : public ::testing::Test {
 protected:
  void SetUp() override { dir = program_run::ShotFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
  fs::path dir;
};

}  // namespace

TEST_F(TournamentRoundProgram, EveryRoundIsPlayedAgainstItsDrawnOpponentWhoSpeaksAndActs) {
  const char* tiers[] = {"", "BOTTOM", "MID", "MID", "TOP", "TOP"};
  int handControl = 0;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    const fs::path report = dir / ("round" + std::to_string(round) + ".json");
    const auto r = Play(dir, "battle --tournament-round " + std::to_string(round) +
                                 " --autoplay --seed 3 --max-seconds 60 --report " + report.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("round " + std::to_string(round)), std::string::npos) << r.output;
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.output;
    const auto& t = j["tournament"];
    EXPECT_EQ(t["opponent"]["tier"], tiers[round]);
    EXPECT_NE(r.output.find(t["opponent"]["name"].get<std::string>()), std::string::npos);
    EXPECT_GE(t["linesSaid"].get<int>(), 1);
    EXPECT_EQ(t["lines"].size(), t["linesSaid"].get<size_t>());
    handControl += t["handControlActions"].get<int>();
  }
  EXPECT_GT(handControl, 0);
  // A simulation leaves the saved progress alone: no bracket was stored.
  for (const auto& file : fs::directory_iterator(dir / "data")) {
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("tournamentLadder"), std::string::npos) << file.path();
  }
}

TEST_F(TournamentRoundProgram, RoundsOutsideTheTournamentOrWithALevelAreRefused) {
  for (const char* arguments : {"battle --tournament-round 6 --autoplay", "battle --tournament-round 0",
                                "battle --tournament-round 2 --level Level3", "--tournament-round 2 --level Level3"}) {
    const auto r = Play(dir, arguments);
    EXPECT_EQ(r.exitCode, 2) << arguments << ": " << r.output;
    EXPECT_NE(r.output.find("--tournament-round"), std::string::npos) << arguments << ": " << r.output;
  }
}

TEST_F(TournamentRoundProgram, TheGameStartsInARoundWithTheClockRunningAndTheBubbleInBothLanguages) {
  const fs::path script = dir / "look.script";
  std::ofstream(script) << "wait 1.5\nscreenshot " << (dir / "shot.png").string() << "\nwait 1\n";
  fs::path shots[2];
  const char* languages[] = {"en", "zh"};
  for (int i = 0; i < 2; ++i) {
    const auto r = Play(dir, "--tournament-round 4 --seed 7 --language " + std::string(languages[i]) + " --script " +
                                 script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The summary: "scene Game, 2.53 s of game time ..." — the battle's clock ran.
    const size_t at = r.output.find("scene Game, ");
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_GT(std::stod(r.output.substr(at + 12)), 2.0) << r.output;
    shots[i] = dir / (std::string("shot-") + languages[i] + ".png");
    fs::rename(dir / "shot.png", shots[i]);
    program_run::ExpectPicture(shots[i]);
  }
  EXPECT_NE(fs::file_size(shots[0]), fs::file_size(shots[1]));
}
