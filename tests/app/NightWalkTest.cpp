// A night-survival run played through the real program, headless, as a person would: started
// from the mode's menu, the first night fought and won, the barricade bought in the armory, the
// second night begun; then the program closed and started again, and the same run continued.
#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string output;
};

fs::path Script(const char* name) { return fs::path(VELORIA_CONTENT_DIR).parent_path() / "tests" / "app" / name; }

Result Play(const fs::path& folder, const char* script) {
  const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(VELORIA_BINARY) + " --headless --debug --seed 3 --scene EndlessRotlingsPlay" +
                              " --data-dir '" + (folder / "data").string() + "' --script '" + Script(script).string() +
                              "' 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

TEST(NightWalkTest, ARunStartedFromItsMenuSurvivesANightAndContinuesAfterARestart) {
  const char* dir = std::getenv("VELORIA_SCREENSHOT_DIR");
  const fs::path folder = (dir ? fs::path(dir) : fs::temp_directory_path() / ("veloria-" + std::to_string(getpid()))) / "nights";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const Result first = Play(folder, "night_walk_1.script");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The night's own win step ran (the survivors are stored) and the bought barricade stood in
  // the second night.
  EXPECT_NE(first.output.find("Won an endless rotlings day"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Init Barricade"), std::string::npos) << first.output;
  const Result second = Play(folder, "night_walk_2.script");
  EXPECT_EQ(second.exitCode, 0) << second.output;
  for (const char* shot : {"night_01_menu.png", "night_03_fight.png", "night_04_sunrise.png", "night_06_armory.png",
                           "night_09_resumed.png", "night_10_riser.png", "night_11_lightning.png"}) {
    ASSERT_TRUE(fs::exists(folder / shot)) << shot;
    EXPECT_GT(fs::file_size(folder / shot), 20000u) << shot << " looks empty";
  }
}
