// The battle scene drawn headless with the real renderer: behind the start scroll the whole
// battlefield is in view, with both statues, both walls, the background layers and the
// scroll with the level's texts.
#include "tests/game/battle/BattleTestSupport.h"

#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/ScreenEdge.h"
#include "game/battle/StartOfGameScroll.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

class BattleScreenshotTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    engine::RenderDevice::SetHeadlessDefaults();
    engine::RenderDeviceDef def;
    def.headless = true;
    std::string error;
    opened = device.Open(def, &error);
    if (!opened) GTEST_SKIP() << "no offscreen renderer: " << error;
    renderer = std::make_unique<engine::Renderer>(device.renderer());
    renderer->InitText(&error);
    render = &world->AddSystem<engine::RenderSystem>(*world, *renderer, &device);
  }
  void TearDown() override {
    world.reset();
    renderer.reset();
    device.Close();
    BattleWorld::TearDown();
  }
  // The colour at a pixel of the last frame.
  engine::Color At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
  }
  void Shoot(const std::string& path) {
    device.BeginFrame();
    render->RenderFrame();
    ASSERT_TRUE(device.ReadPixels(rgb, w, h));
    std::string error;
    EXPECT_TRUE(device.SaveScreenshot(path, &error)) << error;
  }
  engine::RenderDevice device;
  std::unique_ptr<engine::Renderer> renderer;
  engine::RenderSystem* render = nullptr;
  bool opened = false;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
};

}  // namespace

TEST_F(BattleScreenshotTest, BehindTheScrollTheWholeBattlefieldIsInView) {
  StartBattle("Level3", 3);
  Shoot("battle_Level3_scroll.png");
  // Both statues lie inside the pulled-back view.
  const engine::Camera2D& view = render->view();
  for (Unit* statue : {game->friendlyStatue, game->enemyStatue}) {
    engine::Vec2 p = view.WorldToScreen(statue->position().xy());
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, w);
    EXPECT_GT(p.y, 0);
    EXPECT_LT(p.y, h);
  }
  // The parchment in the middle, the dusk sky at the top, the ground at the bottom.
  engine::Color paper = At(w / 2, h / 2 + 20);
  EXPECT_GT(paper.r, 0.8f);
  EXPECT_GT(paper.g, 0.7f);
  engine::Color sky = At(20, 10);
  EXPECT_LT(sky.g, 0.5f);
  EXPECT_GT(sky.b, 0.3f);
  engine::Color ground = At(20, h - 20);
  EXPECT_GT(ground.r + ground.g, sky.r + sky.g);
}

TEST_F(BattleScreenshotTest, OnceTheBattleStartsThePlayViewShowsTheFriendlyEnd) {
  StartBattle("Level3", 2);
  CloseScroll();
  Frames(2);
  Shoot("battle_Level3_play.png");
  const engine::Camera2D& view = render->view();
  EXPECT_NEAR(view.ScreenWidth(), Game::ScreenWidth(), 1e-3);
  engine::Vec2 statue = view.WorldToScreen(game->friendlyStatue->position().xy());
  EXPECT_GT(statue.x, 0);
  EXPECT_LT(statue.x, w / 2);
}

TEST_F(BattleScreenshotTest, EveryCampaignLevelBuildsItsBattlefieldBehindItsScroll) {
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "Level" + std::to_string(n);
    SCOPED_TRACE(name);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    render = &world->AddSystem<engine::RenderSystem>(*world, *renderer, &device);
    StartBattle(name, 2);
    ASSERT_NE(Level::instance, nullptr);
    StartOfGameScroll* scroll = hud->startOfGameScroll;
    EXPECT_NE(scroll->title, Level::instance->title) << "the title term has a text";
    EXPECT_FALSE(scroll->objective.empty());
    ASSERT_NE(game->friendlyStatue, nullptr);
    Shoot("battle_" + name + "_scroll.png");
    // The ground is drawn across the bottom of the view at both ends.
    for (int x : {40, w - 40}) {
      engine::Color c = At(x, h - 8);
      EXPECT_GT(c.r + c.g + c.b, 0.15f) << "x " << x;
    }
  }
}
