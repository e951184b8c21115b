// `make balance`'s script as a player of the project runs it: battles of the bot over a few
// seeds, the table printed, and the page written with its date and commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST(BalanceTableTest, TwoSeedsOfOneLevelOnTwoDifficultiesMakeTheTableAndThePage) {
  const fs::path folder = program_run::ShotFolder("balance");
  const fs::path page = folder / "balance.md";
  const fs::path script = fs::path(VELORIA_CONTENT_DIR).parent_path() / "scripts" / "balance.py";
  const std::string command = "python3 '" + script.string() + "' '" + VELORIA_BINARY +
                              "' --levels Level3 --seeds 2 --difficulties 0,2 --jobs 2 --max-seconds 90 --out '" +
                              page.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0) << output;
  // One row per level and difficulty: two battles each, every one counted once.
  for (const char* difficulty : {"Normal", "Insane"}) {
    const std::regex row(std::string("\\| Level3 \\| ") + difficulty +
                         " \\| ([0-9]) / ([0-9]) / ([0-9]) \\| [0-9]+:[0-9]{2} \\| [0-9]+:[0-9]{2} \\| .*Mi [0-9]+.*\\|");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, row)) << difficulty << "\n" << output;
    EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]) + std::stoi(m[3]), 2) << m[0];
  }
  std::ifstream in(page);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(std::regex_search(text, std::regex("on 20[0-9]{2}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2} UTC at commit [0-9a-f]{7}")))
      << text;
  EXPECT_NE(text.find("| Level3 | Insane |"), std::string::npos) << text;
}

}  // namespace
