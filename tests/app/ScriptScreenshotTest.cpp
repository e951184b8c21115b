// The scripted player with the real renderer, headless, as the app runs it: a tap changes the
// screen and the screenshot line writes the frame drawn after it; a Chinese run shows the
// Chinese variant of a bilingual text.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/script/ScriptPlayer.h"
#include "app/script/ScriptRenderHooks.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/services/LanguageManager.h"
#include "game/services/LanguageTextComponent.h"

using namespace engine;
using veloria::LanguageManager;
using veloria::LanguageTextComponent;
using veloria::app::ScriptPlayer;

namespace {

void BuildPanel(World& w) {
  auto& root = w.CreateObject("Menu");
  root.AddComponent<Canvas>();
  auto& lamp = w.CreateObject("Lamp", &root);
  lamp.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 200}, {300, 200});
  auto& light = lamp.AddComponent<Image>();
  light.color = {0.2f, 0.2f, 0.2f, 1};
  auto& sw = w.CreateObject("Switch", &root);
  sw.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, -200}, {300, 150});
  sw.AddComponent<Image>().color = {0.9f, 0.5f, 0.1f, 1};
  sw.AddComponent<Button>().onClick.AddListener([&light] { light.color = {1, 0.95f, 0.3f, 1}; });
  auto& title = w.CreateObject("Title", &root);
  title.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -80}, {1200, 120});
  auto& text = title.AddComponent<Text>();
  text.align = TextAlign::CENTRE;
  text.verticalAlign = TextAnchor::MIDDLE;
  text.fontSize = 60;
  auto& bilingual = title.AddComponent<LanguageTextComponent>();
  bilingual.EnglishText = "Start*Game";
  bilingual.ChineseText = "开始*游戏";
}

class ScriptScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderDeviceDef def;
    def.headless = true;
    def.width = 960;
    def.height = 540;
    std::string error;
    ASSERT_TRUE(device.Open(def, &error)) << error;
    renderer.SetRenderer(device.renderer());
    ASSERT_TRUE(renderer.InitText(&error)) << error;
    Screen::SetSize(device.width(), device.height());
    Input::Reset();
    scenes.Register("Panel", BuildPanel);
    world.UseRegistries(scenes, templates);
    render = &world.AddSystem<RenderSystem>(world, renderer, &device);
    UiSystem::ConnectRenderer(world, *render);
    veloria::app::ConnectScriptPlayer(player, device, *render);
  }
  void TearDown() override {
    LanguageManager::SetLanguageOverride(std::nullopt);
    Input::Reset();
  }

  ScriptPlayer::Status Play(const std::string& script) {
    EXPECT_TRUE(player.LoadText(script, "panel.script")) << player.failureMessage();
    // The app's order: input, script, world, draw, screenshot, present.
    return player.RunToEnd(world, 1000, [this] { render->RenderFrame(); });
  }

  RenderDevice device;
  Renderer renderer;
  SceneRegistry scenes;
  TemplateRegistry templates;
  World world;
  RenderSystem* render = nullptr;
  ScriptPlayer player;
};

}  // namespace

TEST_F(ScriptScreenshotTest, ScreenshotLinesWriteTheFrameDrawnAfterTheLinesAboveThem) {
  world.LoadScene("Panel");
  const std::string before = ::testing::TempDir() + "panel_before.png";
  const std::string after = ::testing::TempDir() + "panel_after.png";
  std::remove(before.c_str());
  std::remove(after.c_str());
  const auto status = Play("screenshot " + before + "\ntap Menu/Switch\nscreenshot " + after + "\n");
  ASSERT_EQ(status, ScriptPlayer::Status::FINISHED) << player.failureMessage();
  // The last frame on the target is the "after" frame: the lamp is lit.
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(device.ReadPixels(rgb, w, h));
  const size_t lamp = (static_cast<size_t>(270 - 100) * w + 480) * 3;  // 200 units up at scale 0.5
  EXPECT_GT(rgb[lamp], 240);
  EXPECT_GT(rgb[lamp + 1], 225);
  EXPECT_LT(rgb[lamp + 2], 100);
  for (const auto& path : {before, after}) {
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
  }
}

TEST_F(ScriptScreenshotTest, ARunInChineseShowsTheChineseVariantWithItsLineBreak) {
  LanguageManager::SetLanguageOverride(LanguageManager::LanguageFromOption("zh"));
  LanguageManager::mLanguage = LanguageManager::ChooseLanguage();
  world.LoadScene("Panel");
  const std::string shot = ::testing::TempDir() + "panel_chinese.png";
  const auto status = Play("expect-text Menu/Title \"开始\\n游戏\"\nscreenshot " + shot + "\n");
  EXPECT_EQ(status, ScriptPlayer::Status::FINISHED) << player.failureMessage();
  LanguageManager::mLanguage = veloria::Language::English;
}

TEST_F(ScriptScreenshotTest, WorldTapsGoThroughTheMainCameraView) {
  world.LoadScene("Panel");
  world.Frame(1 / 60.0);
  // The default view: centred on the origin, 5 units above and below, so 54 pixels per unit
  // at 960x540; world (2, 1) is 108 px right of and 54 px above the centre: (216, 108) canvas
  // units at the canvas scale of 0.5.
  SceneObject* menu = world.FindPath("Menu");
  ASSERT_NE(menu, nullptr);
  auto& target = world.CreateObject("Target", menu);
  target.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {216, 108}, {30, 30});
  target.AddComponent<Image>();
  int hits = 0;
  target.AddComponent<Button>().onClick.AddListener([&hits] { ++hits; });
  auto& flag = world.CreateObject("Flag");  // a world object, not on any canvas
  flag.SetLocalPosition({2, 1, 0});
  ASSERT_EQ(Play("tap-world 2 1\ntap Flag\n"), ScriptPlayer::Status::FINISHED) << player.failureMessage();
  EXPECT_EQ(hits, 2);
}
