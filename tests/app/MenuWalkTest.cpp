// The menus through the real program, headless: a walk over every menu screen by mouse and
// one by keyboard alone, each screen opened by name in English and Chinese, and the desktop
// settings surviving a restart (read back from the window and the mixer). The screenshots stay
// in $VELORIA_SCREENSHOT_DIR (or the temporary folder) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using program_run::ExpectPicture;
using ProgramResult = program_run::Result;

fs::path AppScript(const char* name) { return program_run::ScriptPath(name); }
fs::path ShotFolder(const std::string& run) { return program_run::ShotFolder("menus-" + run); }
ProgramResult RunGame(const fs::path& folder, const std::string& arguments) { return program_run::Play(folder, arguments); }

// The width and height in a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

}  // namespace

TEST(MenuWalkTest, EveryMenuScreenByMouseAndBackByItsOwnWay) {
  const fs::path folder = ShotFolder("mouse");
  const ProgramResult r = RunGame(folder, "--script '" + AppScript("menu_walk_mouse.script").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* shot : {"mouse_01_main.png", "mouse_02_tournament_question.png", "mouse_03_guide.png",
                           "mouse_04_credits.png", "mouse_06_settings.png",
                           "mouse_07_quit.png"})
    ExpectPicture(folder / shot);
}

TEST(MenuWalkTest, TheSameScreensByKeyboardAlone) {
  const fs::path folder = ShotFolder("keys");
  const ProgramResult r = RunGame(folder, "--script '" + AppScript("menu_walk_keys.script").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* shot : {"keys_01_focus.png", "keys_02_settings.png", "keys_03_quit.png"}) ExpectPicture(folder / shot);
}

// One run per screen and language; the screens run in parallel under ctest.
class MenuSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuSceneTest, OpensByNameInBothLanguages) {
  const std::string scene = GetParam();
  const fs::path folder = ShotFolder("scene-" + scene);
  const fs::path english = folder / (scene + "-en.png"), chinese = folder / (scene + "-zh.png");
  for (const auto& [language, file] : {std::pair{"en", english}, std::pair{"zh", chinese}}) {
    const ProgramResult r = RunGame(folder, "--scene " + scene + " --seconds 0.5 --language " + language +
                                                " --screenshot '" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << scene << " " << language << ": " << r.output;
    EXPECT_NE(r.output.find("scene " + scene + ","), std::string::npos) << r.output;
    ExpectPicture(file);
  }
  // The comic's panels have not faded in yet; every other screen shows its words.
  if (scene != "Intro") {
    EXPECT_NE(fs::file_size(english), fs::file_size(chinese)) << scene << ": the words should differ";
  }
}

INSTANTIATE_TEST_SUITE_P(MenuWalkTest, MenuSceneTest,
                         ::testing::Values("Start", "MainMenu", "PlayMenu", "Credits", "GameGuide", "Intro"));

TEST(MenuWalkTest, TheIntroIsSkippedIntoTheBattle) {
  const fs::path folder = ShotFolder("intro");
  const ProgramResult r =
      RunGame(folder, "--scene Intro --script '" + AppScript("menu_intro_skip.script").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(MenuWalkTest, WithoutArgumentsTheGameOpensOnTheStartScreenThenTheMainMenu) {
  const fs::path folder = ShotFolder("start");
  const ProgramResult early = RunGame(folder, "--seconds 2.9");
  EXPECT_NE(early.output.find("scene Start,"), std::string::npos) << early.output;
  const ProgramResult later = RunGame(folder, "--seconds 3.2");
  EXPECT_NE(later.output.find("scene MainMenu,"), std::string::npos) << later.output;
}

TEST(MenuWalkTest, SettingsChangedInThePanelHoldFromTheNextStart) {
  const fs::path folder = ShotFolder("settings");
  const ProgramResult first = RunGame(folder, "--script '" + AppScript("menu_settings.script").string() + "'");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("display: 1600 x 900, fullscreen"), std::string::npos) << first.output;
  ExpectPicture(folder / "settings_zh.png");

  const fs::path shot = folder / "restart.png";
  const ProgramResult second = RunGame(folder, "--scene MainMenu --seconds 1 --screenshot '" + shot.string() + "'");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // Read back from the window and the mixer as they start, not from the store.
  EXPECT_NE(second.output.find("display: 1600 x 900, fullscreen"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("audio: mixer snapshot EffectsWithNoMusic"), std::string::npos) << second.output;
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{1600, 900}));
  // A size on the command line wins over the stored one.
  const ProgramResult sized = RunGame(folder, "--scene MainMenu --seconds 0.5 --size 1280");
  EXPECT_NE(sized.output.find("display: 1280 x 720"), std::string::npos) << sized.output;
}
