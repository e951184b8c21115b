// The battle played by hand through the real program, headless: the scripted walk-through of
// the HUD and a steered soldier at 1280x720, and the HUD's look at 1920x1080, a phone-like
// 2340x1080 and in Chinese. The screenshots stay in $VELORIA_SCREENSHOT_DIR (or the temporary
// folder) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using program_run::Result;
using program_run::ScriptPath;

fs::path ShotFolder(const std::string& run) { return program_run::ShotFolder("controls-" + run); }
Result Play(const fs::path& folder, const std::string& arguments) {
  return program_run::Play(folder, "--level Level3 --seed 5 " + arguments);
}

}  // namespace

TEST(ControlsWalkthroughTest, PersonPansBuildsCancelsCommandsSteersPausesAndWins) {
  const fs::path folder = ShotFolder("walkthrough");
  const Result r = Play(folder, "--debug --script '" + ScriptPath("controls_walkthrough.script").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* shot : {"walk_01_scroll.png", "walk_02_queue.png", "walk_03_panned.png", "walk_04_attack.png",
                           "walk_05_control.png", "walk_06_keys.png", "walk_07_pause.png", "walk_08_victory.png"})
    ExpectPicture(folder / shot);

  // The battle was recorded beside the store; played back headless it ends in the same state.
  fs::path recording;
  for (const auto& entry : fs::directory_iterator(folder / "data" / "replays"))
    if (entry.path().extension() == ".replay") recording = entry.path();
  ASSERT_FALSE(recording.empty()) << "no replay written";
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(VELORIA_BINARY) +
                              " replay --headless '" + recording.string() + "' 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << output;
  EXPECT_NE(output.find("replay matches"), std::string::npos) << output;
}

TEST(ControlsWalkthroughTest, HudReadsAtDesktopAndPhoneSizesInBothLanguages) {
  struct Case {
    const char* run;
    const char* arguments;
  };
  const Case cases[] = {{"1920x1080-en", "--size 1920 --height 1080 --language en"},
                        {"2340x1080-en", "--size 2340 --height 1080 --language en"},
                        {"2340x1080-zh", "--size 2340 --height 1080 --language zh"},
                        {"1280x720-zh", "--size 1280 --height 720 --language zh"}};
  for (const Case& c : cases) {
    const fs::path folder = ShotFolder(c.run);
    const Result r =
        Play(folder, std::string(c.arguments) + " --script '" + ScriptPath("controls_layout.script").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << c.run << "\n" << r.output;
    for (const char* shot : {"layout_1_scroll.png", "layout_2_queue.png", "layout_3_control.png", "layout_4_pause.png"})
      ExpectPicture(folder / shot);
  }
}

// The arrow shot by a steered archer reaches its panel through the program's own wiring: the
// inset appears while the arrow flies (the script expects its label, which a hidden object
// fails), and holding it rides the camera along.
TEST(ControlsWalkthroughTest, ASteeredArchersShotShowsTheInsetAndTheCameraRidesTheArrow) {
  const fs::path folder = ShotFolder("archer-inset");
  const Result r = Play(folder, "--debug --script '" + ScriptPath("archer_inset.script").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* shot : {"archer_1_inset.png", "archer_2_riding.png"}) ExpectPicture(folder / shot);
}

// Gems buy an item in the shop over a battle; after a restart of the program the item is still
// on the bar, its number key casts it, and the shop neither forgets the balance nor gives its
// welcome gift twice.
TEST(ControlsWalkthroughTest, ShopBuysAnItemThatSurvivesARestartAndIsCastByItsKey) {
  const fs::path folder = ShotFolder("items");
  for (const char* script : {"items_shop_buy.script", "items_cast.script"}) {
    SCOPED_TRACE(script);
    const Result r = Play(folder, "--script '" + ScriptPath(script).string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  for (const char* shot : {"items_1_welcome.png", "items_2_bought.png", "items_3_get_gems.png", "items_4_cast.png",
                           "items_5_no_gift.png"})
    ExpectPicture(folder / shot);
  // Both battles replay alike: each recording carries the items and the shop's welcome state it began with.
  int replays = 0;
  for (const auto& entry : fs::directory_iterator(folder / "data" / "replays")) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(VELORIA_BINARY) +
                                " replay --headless '" + entry.path().string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("replay matches"), std::string::npos) << output;
    ++replays;
  }
  EXPECT_EQ(replays, 2);
}
