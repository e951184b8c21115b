// The soak program itself, run for four rounds (a battle under two commanders, one led by the
// player's bot, a tournament round and a night run): it plays them, makes its checks, finds
// nothing wrong and writes its summary.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(SoakProgramTest, FourRoundsPlayBothKindsOfBattleATournamentRoundAndANightWithNoError) {
  const fs::path folder = fs::temp_directory_path() / ("veloria-soak-test-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path report = folder / "summary.json";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(VELORIA_SOAK_BINARY) +
                              " --rounds 4 --night-every 4 --tournament-every 3 --seed 3 --data-dir '" + (folder / "data").string() +
                              "' --report '" + report.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;

  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  const auto summary = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_TRUE(summary.is_object()) << text.str() << "\n" << output;
  EXPECT_EQ(summary["battles"], 2);
  EXPECT_EQ(summary["nightRuns"], 1);
  EXPECT_EQ(summary["tournamentRounds"], 1);
  EXPECT_NE(output.find("bot: winner"), std::string::npos) << output;
  EXPECT_NE(output.find("tournament round 1 seed"), std::string::npos) << output;
  EXPECT_EQ(summary["errors"], 0);
  EXPECT_GT(summary["checks"].get<int>(), 10);  // the battle was watched while it ran
  EXPECT_GT(summary["largestPool"].get<int>(), 0);
  // The store it saved and compared is on disk.
  EXPECT_TRUE(fs::exists(folder / "data" / "store.db"));
  fs::remove_all(folder);
}

}  // namespace
