// The platform pieces played through the program itself: an achievement earned by hand in a
// battle is announced and stored, then shown ticked on the achievements screen after a
// restart; the language panel switches the whole program and the choice survives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Result = veloria::testing::CommandResult;

fs::path ScriptPath(const char* name) { return fs::path(VELORIA_CONTENT_DIR).parent_path() / "tests" / "app" / name; }

// A folder of this test's own (several copies of the suite may run at once on one machine).
fs::path RunFolder(const std::string& run) {
  const char* dir = std::getenv("VELORIA_SCREENSHOT_DIR");
  fs::path folder = fs::path(dir ? dir : fs::temp_directory_path().string()) /
                    ("platform-" + run + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

Result Play(const fs::path& folder, const fs::path& data, const std::string& arguments) {
  const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(VELORIA_BINARY) + " --headless --data-dir '" + data.string() + "' " +
                              arguments + " 2>&1";
  return veloria::testing::RunCommand(command);
}

void ExpectPicture(const fs::path& file) {
  ASSERT_TRUE(fs::exists(file)) << file;
  EXPECT_GT(fs::file_size(file), 20000u) << file << " looks empty";
}

}  // namespace

TEST(PlatformWalkTest, AnAchievementEarnedInBattleIsAnnouncedStoredAndListedAndTheLanguageChoiceHolds) {
  const fs::path folder = RunFolder("walk");
  const fs::path data = folder / "data";
  const Result battle =
      Play(folder, data, "--level Level3 --seed 5 --script '" + ScriptPath("achievement_battle.script").string() + "'");
  ASSERT_EQ(battle.exitCode, 0) << battle.output;
  ExpectPicture(folder / "achievement_banner.png");

  // A new run of the program over the same data folder.
  const Result menus = Play(folder, data,
                            "--scene MainMenu --language en --script '" + ScriptPath("platform_menus.script").string() + "'");
  ASSERT_EQ(menus.exitCode, 0) << menus.output;
  for (const char* shot : {"language_panel_en.png", "language_panel_zh.png", "achievements_zh.png",
                           "achievements_zh_2.png", "achievements_en.png"})
    ExpectPicture(folder / shot);
  // Analytics and the host's answers stay out of a normal run's output.
  EXPECT_EQ(menus.output.find("Analytics:"), std::string::npos);
  if (!std::getenv("VELORIA_SCREENSHOT_DIR")) fs::remove_all(folder);  // kept to be looked at
}
