// The interface through the real renderer, headless: a button, a filled bar, a radial
// cooldown, a toggle and texts in English and Chinese, written to a PNG (look at it) and
// checked at a few pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

SceneObject& Widget(World& w, const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    Vec2 pivot = {0.5f, 0.5f}) {
  auto& o = w.CreateObject(name, &parent);
  o.AddComponent<RectTransform>().Place(anchor, pos, size, pivot);
  return o;
}

Image& Panel(SceneObject& o, Color c) {
  auto& i = o.AddComponent<Image>();
  i.color = c;
  return i;
}

Text& Label(World& w, SceneObject& parent, const std::string& s, float size, TextAlign align = TextAlign::CENTRE) {
  auto& o = w.CreateObject("Label", &parent);
  o.AddComponent<RectTransform>().Stretch();
  auto& t = o.AddComponent<Text>();
  t.SetText(s);
  t.fontSize = size;
  t.align = align;
  t.verticalAlign = TextAnchor::MIDDLE;
  t.outline = 2;
  return t;
}

SpriteRef Tick() {
  auto s = std::make_shared<Sprite>();
  s->bounds = {0, 0, 10, 10};
  const Vec2 pts[3] = {{1.5f, 5}, {4, 2.2f}, {8.5f, 8}};
  s->shapes.Polyline(pts, 3, 1.4f, {1, 1, 1, 1});
  return s;
}

struct Rgb {
  int r, g, b;
};

}  // namespace

// A headless 1280x720 device with the interface renderer connected, and a screen canvas "Hud".
class UiScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderDeviceDef def;
    def.headless = true;
    def.width = 1280;
    def.height = 720;
    ASSERT_TRUE(device.Open(def, &error)) << error;
    renderer = std::make_unique<Renderer>(device.renderer());
    ASSERT_TRUE(renderer->InitText(&error)) << error;
    Screen::SetSize(device.width(), device.height());
    Input::Reset();
    rs = &world.AddSystem<RenderSystem>(world, *renderer, &device);
    UiSystem::ConnectRenderer(world, *rs);
    hud = &world.CreateObject("Hud");
    hud->AddComponent<Canvas>();
  }
  // One frame laid out and drawn, read back as RGB bytes.
  void Draw() {
    world.Frame(1 / 60.0);
    device.BeginFrame({0, 0, 0, 1});
    rs->Render();
    ASSERT_TRUE(device.ReadPixels(rgb, w, h));
  }

  std::string error;
  RenderDevice device;
  std::unique_ptr<Renderer> renderer;
  World world;
  RenderSystem* rs = nullptr;
  SceneObject* hud = nullptr;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
};

TEST_F(UiScreenshotTest, ButtonBarToggleAndBilingualTextsDrawWhereTheLayoutSays) {
  SceneObject& hud = *this->hud;
  auto& bg = Widget(world, "Background", hud, {0.5f, 0.5f}, {0, 0}, {1700, 900});
  Panel(bg, {0.12f, 0.16f, 0.22f, 1});

  // A build button with its label, pressed look off.
  auto& button = Widget(world, "Build", hud, {0, 1}, {240, -200}, {300, 140});
  Panel(button, {0.85f, 0.55f, 0.15f, 1});
  button.AddComponent<Button>();
  Label(world, button, "Build Miner", 40);

  // A health bar filled to 60 % from the left.
  auto& barBack = Widget(world, "BarBack", hud, {0.5f, 0.5f}, {0, 150}, {800, 60});
  Panel(barBack, {0.25f, 0.05f, 0.05f, 1});
  auto& bar = Widget(world, "Bar", barBack, {0.5f, 0.5f}, {0, 0}, {800, 60});
  Panel(bar, {0.2f, 0.85f, 0.25f, 1}).SetFilled(FillMethod::HORIZONTAL, FillOrigin::LEFT, 0.6f);

  // A cooldown sweeping round from the top, three quarters left.
  auto& cool = Widget(world, "Cooldown", hud, {1, 1}, {-250, -220}, {200, 200});
  Panel(cool, {0.3f, 0.6f, 1.0f, 1}).SetFilled(FillMethod::RADIAL_360, FillOrigin::RADIAL_TOP, 0.75f);

  // A toggle that is on.
  auto& toggleObject = Widget(world, "Attack", hud, {0, 0}, {240, 200}, {120, 120});
  Panel(toggleObject, {0.9f, 0.9f, 0.9f, 1});
  auto& check = Widget(world, "Check", toggleObject, {0.5f, 0.5f}, {0, 0}, {90, 90});
  auto& tick = Panel(check, {0.1f, 0.55f, 0.1f, 1});
  tick.sprite = Tick();
  auto& toggle = toggleObject.AddComponent<Toggle>();
  toggle.checkmark = &check;
  toggle.SetIsOn(true);

  auto& english = Widget(world, "English", hud, {0.5f, 0.5f}, {0, -60}, {1200, 80});
  Label(world, english, "The population limit has been reached!", 44);
  auto& chinese = Widget(world, "Chinese", hud, {0.5f, 0.5f}, {0, -170}, {1200, 80});
  Label(world, chinese, "黄金不足!免费获取黄金!", 52).color = {1, 0.85f, 0.3f, 1};
  auto& wrapped = Widget(world, "Wrapped", hud, {1, 0}, {-300, 220}, {420, 200});
  Panel(wrapped, {0, 0, 0, 0.35f});
  Label(world, wrapped, "A long tip that wraps inside its box\nand a second line", 30, TextAlign::LEFT).wrap = true;

  // A masked strip of level cards scrolled half a card to the left: the cards are cut at the
  // viewport's edges.
  auto& view = Widget(world, "Strip", hud, {0.5f, 0}, {0, 120}, {500, 100});
  view.AddComponent<RectMask>();
  auto& content = Widget(world, "Content", view, {0, 0.5f}, {-125, 0}, {1500, 100}, {0, 0.5f});
  for (int i = 0; i < 6; ++i) {
    auto& card = Widget(world, "Card" + std::to_string(i), content, {0, 0.5f}, {250.0f * i + 125, 0}, {240, 90});
    Panel(card, i % 2 ? Color{0.8f, 0.3f, 0.6f, 1} : Color{0.95f, 0.8f, 0.2f, 1});
  }

  Draw();
  const char* dir = std::getenv("VELORIA_SCREENSHOT_DIR");
  const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "ui_widgets.png";
  ASSERT_TRUE(device.SaveScreenshot(path, &error)) << error;
  ASSERT_EQ(w, 1280);
  auto at = [&](int x, int yFromTop) {
    const size_t i = (static_cast<size_t>(yFromTop) * w + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  auto near = [](Rgb a, Color c) {
    return std::abs(a.r - int(c.r * 255)) < 12 && std::abs(a.g - int(c.g * 255)) < 12 &&
           std::abs(a.b - int(c.b * 255)) < 12;
  };
  // Canvas scale at 1280x720 is 2/3; the bar is 533 px wide centred, 100 px above the middle.
  const int barY = 360 - 100;
  const int barLeft = 640 - 267;
  EXPECT_TRUE(near(at(barLeft + 100, barY), {0.2f, 0.85f, 0.25f})) << "filled part";
  EXPECT_TRUE(near(at(barLeft + 450, barY), {0.25f, 0.05f, 0.05f})) << "empty part";
  // The button: (240, -200) from the top left at 2/3 scale.
  EXPECT_TRUE(near(at(160 - 90, 133 - 35), {0.85f, 0.55f, 0.15f})) << "button";
  // The cooldown's upper left quarter has emptied; its upper right is still blue.
  const int cx = 1280 - 167, cy = 147;
  EXPECT_TRUE(near(at(cx + 40, cy - 40), {0.3f, 0.6f, 1.0f})) << "cooldown left";
  EXPECT_TRUE(near(at(cx - 40, cy - 40), {0.12f, 0.16f, 0.22f})) << "cooldown spent";
  // The strip: 333 px wide centred, its middle 80 px above the bottom edge.
  const int stripY = 720 - 80;
  EXPECT_TRUE(near(at(640 - 166 + 4, stripY), {0.95f, 0.8f, 0.2f})) << "first card, cut at the left edge";
  EXPECT_TRUE(near(at(640 - 166 - 4, stripY), {0.12f, 0.16f, 0.22f})) << "nothing left of the viewport";
  EXPECT_TRUE(near(at(640 + 166 + 4, stripY), {0.12f, 0.16f, 0.22f})) << "nothing right of the viewport";
  device.Close();
}

// A text wider than its masked view is cut at the view's edges like the images in it: no
// glyph pixel outside the mask, glyphs inside it.
TEST_F(UiScreenshotTest, TextsAreCutAtAMaskedViewsEdges) {
  // At 1280x720 a canvas unit is 2/3 of a pixel: the 600-unit view is 400 px wide, centred.
  auto& view = Widget(world, "View", *hud, {0.5f, 0.5f}, {0, 0}, {600, 150});
  view.AddComponent<RectMask>();
  auto& line = Widget(world, "Line", view, {0.5f, 0.5f}, {0, 0}, {1800, 150});
  Label(world, line, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 90).color = {1, 1, 1, 1};
  Draw();
  auto lit = [&](int x0, int x1) {
    int n = 0;
    for (int y = 330; y < 390; ++y)
      for (int x = x0; x < x1; ++x) n += rgb[(static_cast<size_t>(y) * w + x) * 3] > 60 ? 1 : 0;
    return n;
  };
  EXPECT_GT(lit(460, 820), 500) << "the text inside the view";
  EXPECT_EQ(lit(100, 438), 0) << "left of the view";
  EXPECT_EQ(lit(842, 1180), 0) << "right of the view";
}
