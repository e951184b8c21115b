// `make balance`'s script as a player of the project runs it: battles of the bot over a few
// seeds, the table printed, and the page written with its date and commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <cstdio>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The cells of the first table row that starts with `prefix` (e.g. "| Level3 | Normal |"),
// split at the bars; empty when there is no such row.
std::vector<std::string> RowCells(const std::string& text, const std::string& prefix) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::vector<std::string> cells;
    std::istringstream parts(line);
    for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
    return cells;
  }
  return {};
}

bool AllOf(const std::string& s, size_t from, size_t count, const char* allowed) {
  return from + count <= s.size() && s.find_first_not_of(allowed, from) >= from + count;
}

bool IsDigits(const std::string& s, size_t from, size_t count) { return AllOf(s, from, count, "0123456789"); }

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
  for (const std::string difficulty : {"Normal", "Insane"}) {
    const std::vector<std::string> cells = RowCells(output, "| Level3 | " + difficulty + " |");
    ASSERT_GE(cells.size(), 7u) << difficulty << "\n" << output;
    int won = -1, lost = -1, undecided = -1;
    ASSERT_EQ(std::sscanf(cells[3].c_str(), " %d / %d / %d", &won, &lost, &undecided), 3) << cells[3];
    EXPECT_EQ(won + lost + undecided, 2) << cells[3];
    for (int time : {4, 5}) EXPECT_NE(cells[time].find(':'), std::string::npos) << cells[time];
    bool minersCounted = false;
    for (const std::string& cell : cells) minersCounted |= cell.find("Mi ") != std::string::npos;
    EXPECT_TRUE(minersCounted) << output;
  }
  std::ifstream in(page);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  // "on YYYY-MM-DD HH:MM UTC at commit abcdef0"
  const size_t at = text.find(" UTC at commit ");
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_GE(at, 19u) << text;
  const std::string stamp = text.substr(at - 19, 19);
  EXPECT_TRUE(stamp.rfind("on 20", 0) == 0 && IsDigits(stamp, 5, 2) && stamp[7] == '-' && IsDigits(stamp, 8, 2) &&
              stamp[10] == '-' && IsDigits(stamp, 11, 2) && IsDigits(stamp, 14, 2) && stamp[16] == ':' &&
              IsDigits(stamp, 17, 2))
      << stamp;
  EXPECT_TRUE(AllOf(text, at + 15, 7, "0123456789abcdef")) << text;
  EXPECT_NE(text.find("| Level3 | Insane |"), std::string::npos) << text;
}

}  // namespace
