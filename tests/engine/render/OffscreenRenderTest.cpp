// End to end: a battle-like scene drawn offscreen with the real renderer, written to a PNG
// in the build folder and checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/StickFigure.h"

namespace engine {
namespace {

constexpr Color SKY_TOP{0.33f, 0.55f, 0.85f, 1};
constexpr Color BLUE_TEAM{0.20f, 0.45f, 0.95f, 1};
constexpr Color RED_TEAM{0.90f, 0.22f, 0.18f, 1};
constexpr Color TEXT_COLOUR{1.0f, 0.93f, 0.35f, 1};

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderDeviceDef def;
    def.headless = true;
    def.width = 1280;
    def.height = 720;
    std::string error;
    ASSERT_TRUE(device.Open(def, &error)) << error;
    renderer.SetRenderer(device.renderer());
    ASSERT_TRUE(renderer.InitText(&error)) << error;
    camera.SetViewport(device.width(), device.height());
    camera.position = {0, -2};
    camera.halfHeight = 5;
  }

  void Frame() {
    device.BeginFrame({0, 0, 0, 1});
    renderer.Draw(list, camera);
    ASSERT_TRUE(device.ReadPixels(pixels, w, h));
  }

  SDL_Color Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * w + x) * 3];
    return {p[0], p[1], p[2], 255};
  }
  static bool Near(SDL_Color a, Color b, int tolerance = 12) {
    const SDL_Color c = ToSDLColor(b);
    return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance && std::abs(a.b - c.b) <= tolerance;
  }
  int CountNear(int x0, int y0, int x1, int y1, Color c, int tolerance = 12) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += Near(Pixel(x, y), c, tolerance);
    return n;
  }

  RenderDevice device;
  Renderer renderer;
  Camera2D camera;
  DrawList list;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
};

TEST_F(OffscreenRender, BattleSceneWithTwoTeamsLayersDepthAndBothLanguages) {
  ShapeList sky, hills, ground, blue, red, marker;
  sky.Gradient({-20, -10}, {20, 4}, SKY_TOP, {0.95f, 0.8f, 0.6f, 1});
  const Vec2 hill[] = {{-12, -1.5f}, {-8, 1.2f}, {-5, -0.2f}, {-2, 1.8f}, {1, -0.5f}, {4, 1.0f}, {8, -0.8f},
                       {12, 1.4f}, {12, -2.2f}, {-12, -2.2f}};
  hills.Polygon(hill, 10, {0.30f, 0.55f, 0.32f, 1}, 0.05f, {0.18f, 0.35f, 0.2f, 1});
  ground.Gradient({-20, -8}, {20, -2.2f}, {0.55f, 0.45f, 0.3f, 1}, {0.4f, 0.3f, 0.2f, 1});
  testing::StickFigure(blue, BLUE_TEAM);
  testing::StickFigure(red, RED_TEAM);
  marker.Circle({0, 0}, 16, {1, 1, 1, 0.8f}, 3, {0.1f, 0.1f, 0.1f, 1});

  const int stage = SortingLayers::STAGE;
  list.AddShapes(ground, {}, SortingLayers::BACKGROUND, 1, 0);
  list.AddShapes(sky, {}, SortingLayers::BACKGROUND, 0, 0);
  list.AddShapes(hills, {}, SortingLayers::BACKGROUND, 0, -1);  // in front of the sky: smaller z
  // Blue marches right, red faces left (mirrored); nearer figures (smaller y = z) in front.
  for (int i = 0; i < 6; ++i) {
    const float y = -2.4f - 0.4f * i;
    const float scale = 0.76f + 0.38f * (-2.2807f - y) / (-2.2807f + 4.773f);
    list.AddShapes(blue, Affine2D::TRS({-4.5f + 0.5f * i, y}, 0, {scale, scale}), stage, 0, y);
    list.AddShapes(red, Affine2D::TRS({4.5f - 0.5f * i, y}, 0, {-scale, scale}), stage, 0, y);
  }
  // The two front-most figures overlap at x = 0: red is nearer, so red is in front.
  list.AddShapes(blue, Affine2D::TRS({0, -4.0f}, 0, {1.2f, 1.2f}), stage, 0, -4.0f);
  list.AddShapes(red, Affine2D::TRS({0.15f, -4.3f}, 0, {-1.2f, 1.2f}), stage, 0, -4.3f);
  list.AddShapes(marker, Affine2D::Translation({1200, 60}), SortingLayers::UI, 0, 0, {1, 1, 1, 1}, DrawSpace::SCREEN);

  TextStyle english;
  english.size = 40;
  english.color = TEXT_COLOUR;
  english.align = TextAlign::CENTRE;
  english.outline = 2;
  TextStyle chinese = english;
  list.AddText("Victory belongs to the bold!", {640, 40}, english, SortingLayers::UI, 0, 0, DrawSpace::SCREEN);
  list.AddText("胜利属于勇敢的人！", {640, 110}, chinese, SortingLayers::UI, 0, 0, DrawSpace::SCREEN);
  Frame();

  const std::string path = "render_offscreen_scene.png";
  std::string error;
  ASSERT_TRUE(device.SaveScreenshot(path, &error)) << error;

  // Not blank: the sky at the top corner and both team colours on the stage.
  EXPECT_TRUE(Near(Pixel(5, 5), SKY_TOP, 16));
  EXPECT_GT(CountNear(0, 0, w, h, BLUE_TEAM, 10), 500);
  EXPECT_GT(CountNear(0, 0, w, h, RED_TEAM, 10), 500);

  // The near red torso covers the blue one where they overlap.
  const Vec2 torso = camera.WorldToScreen({0.05f, -4.3f + 1.2f * 1.3f});
  EXPECT_TRUE(Near(Pixel(int(torso.x), int(torso.y)), RED_TEAM, 10));

  // The Chinese line produced many glyph pixels in its box.
  const Vec2 size = renderer.text().Measure("胜利属于勇敢的人！", 40);
  const int x0 = int(640 - size.x / 2), x1 = int(640 + size.x / 2);
  const int textPixels = CountNear(x0, 110, x1, int(110 + size.y), TEXT_COLOUR, 10);
  EXPECT_GT(textPixels, 2000);
  EXPECT_EQ(renderer.text().FaceFor(U'胜'), FontFace::CHINESE);
  EXPECT_EQ(renderer.text().FaceFor(U'V'), FontFace::LATIN);
}

// Our span rasteriser and SDL's own geometry path must draw the same picture: soft edges,
// translucent shapes, gradients, outlines and glyphs.
TEST_F(OffscreenRender, OwnRasteriserMatchesSdlGeometry) {
  ShapeList scene, blue;
  scene.Gradient({-20, -10}, {20, 4}, SKY_TOP, {0.95f, 0.8f, 0.6f, 1});
  const Vec2 hill[] = {{-9, -1.5f}, {-6, 1.2f}, {-3, -0.2f}, {0, 1.8f}, {3, -0.5f}, {9, 1.0f}, {9, -2.2f}, {-9, -2.2f}};
  scene.Polygon(hill, 8, {0.30f, 0.55f, 0.32f, 1}, 0.05f, {0.18f, 0.35f, 0.2f, 1});
  scene.Circle({4, 2}, 1.0f, {1, 1, 0.8f, 0.5f});
  const Vec2 zig[] = {{-6, -3}, {-4, -1}, {-2, -4}, {0, -1.5f}};
  scene.Polyline(zig, 4, 0.3f, {0.9f, 0.2f, 0.9f, 0.6f});
  testing::StickFigure(blue, BLUE_TEAM);
  list.AddShapes(scene, {}, SortingLayers::BACKGROUND, 0, 0);
  for (int i = 0; i < 5; ++i)
    list.AddShapes(blue, Affine2D::TRS({-2.0f + i, -3.0f - 0.3f * i}, 10.0f * i, {i % 2 ? -1.0f : 1.0f, 1}),
                   SortingLayers::STAGE, 0, -3.0f - 0.3f * i);
  TextStyle style;
  style.size = 36;
  style.outline = 2;
  style.color = TEXT_COLOUR;
  list.AddText("Gold 500 金币", {100, 60}, style, SortingLayers::UI, 0, 0, DrawSpace::SCREEN);

  renderer.SetSoftwareRasteriser(false);
  Frame();
  const std::vector<uint8_t> sdl = pixels;
  renderer.SetSoftwareRasteriser(true);
  Frame();
  ASSERT_EQ(sdl.size(), pixels.size());
  size_t differing = 0;
  double total = 0;
  for (size_t i = 0; i < pixels.size(); i += 3) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(pixels[i + k]) - int(sdl[i + k])));
    total += worst;
    differing += worst > 48;
  }
  const size_t count = pixels.size() / 3;
  // SDL snaps vertices differently (up to a pixel along some edges); anything beyond
  // such edge pixels (a missing shape, wrong blending) shows up in both numbers.
  EXPECT_LT(double(differing) / double(count), 0.01) << differing << " pixels differ";
  EXPECT_LT(total / double(count), 2.5);
}

// A glyph neither face has draws the "missing" box; a real Chinese glyph must look different.
TEST_F(OffscreenRender, ChineseGlyphsAreRealGlyphsNotMissingBoxes) {
  TextStyle style;
  style.size = 64;
  style.color = {1, 1, 1, 1};
  const char* samples[] = {"战", "胜", "\xF4\x8F\xBF\xBD" /* U+10FFFD, in no font */};
  std::vector<std::vector<bool>> masks;
  for (const char* s : samples) {
    list.Clear();
    list.AddText(s, {10, 10}, style, SortingLayers::UI, 0, 0, DrawSpace::SCREEN);
    Frame();
    std::vector<bool> mask;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) mask.push_back(Pixel(x, y).r > 128);
    masks.push_back(mask);
  }
  const auto lit = [](const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); };
  const auto differing = [](const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  };
  EXPECT_GT(lit(masks[0]), 300);
  EXPECT_GT(lit(masks[1]), 300);
  EXPECT_GT(differing(masks[0], masks[2]), 200);
  EXPECT_GT(differing(masks[1], masks[2]), 200);
  EXPECT_GT(differing(masks[0], masks[1]), 200);
}

// A steady frame draws from the glyph cache: the second identical frame rasterises nothing.
TEST_F(OffscreenRender, SteadyFramesDoNotRasteriseGlyphsAgain) {
  TextStyle style;
  style.size = 28;
  style.outline = 2;
  style.shadowColor = {0, 0, 0, 0.5f};
  list.AddText("Gold 500 金币", {20, 20}, style, SortingLayers::UI, 0, 0, DrawSpace::SCREEN);
  Frame();
  const size_t afterFirst = renderer.text().rasterisedGlyphs();
  EXPECT_GT(afterFirst, 0u);
  Frame();
  EXPECT_EQ(renderer.text().rasterisedGlyphs(), afterFirst);
  // Text and shapes of one texture each: one call per run of equal textures.
  EXPECT_EQ(renderer.stats().drawCalls, 1);
}

}  // namespace
}  // namespace engine
