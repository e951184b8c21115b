// The software renderer's picture of a fixed scene (a gradient sky, a hill with an outline,
// translucent shapes, figures large and tiny, long slanted strokes, figures cut by the edges) against the picture it
// made before its speed work: faster filling must not change what a player sees.
// VELORIA_WRITE_RASTER_REFERENCE=1 writes the reference anew (only after a deliberate change
// of the look, checked by eye).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

constexpr int WIDTH = 480, HEIGHT = 270;

std::string ReferencePath() {
  const std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/data/rasterised_scene.ppm";
}

std::vector<uint8_t> DrawScene() {
  RenderDevice device;
  RenderDeviceDef def;
  def.headless = true;
  def.width = WIDTH;
  def.height = HEIGHT;
  std::string error;
  EXPECT_TRUE(device.Open(def, &error)) << error;
  Renderer renderer(device.renderer());
  renderer.SetSoftwareRasteriser(true);
  Camera2D camera;
  camera.SetViewport(WIDTH, HEIGHT);
  camera.position = {0, -2};
  camera.halfHeight = 5;

  ShapeList scene, blue, red, sun, post;
  scene.Gradient({-20, -10}, {20, 4}, {0.33f, 0.55f, 0.85f, 1}, {0.95f, 0.8f, 0.6f, 1});
  const Vec2 hill[] = {{-9, -1.5f}, {-6, 1.2f}, {-3, -0.2f}, {0, 1.8f}, {3, -0.5f}, {9, 1.0f}, {9, -2.2f}, {-9, -2.2f}};
  scene.Polygon(hill, 8, {0.30f, 0.55f, 0.32f, 1}, 0.05f, {0.18f, 0.35f, 0.2f, 1});
  scene.Circle({4, 2}, 1.0f, {1, 1, 0.8f, 0.5f});
  const Vec2 zig[] = {{-6, -3}, {-4, -1}, {-2, -4}, {0, -1.5f}};
  scene.Polyline(zig, 4, 0.3f, {0.9f, 0.2f, 0.9f, 0.6f});
  scene.Line({-8, -6.5f}, {8, 1.5f}, 0.04f, {0.1f, 0.1f, 0.1f, 1});  // a long slanted hairline
  testing::StickFigure(blue, {0.2f, 0.45f, 0.95f, 1});
  testing::StickFigure(red, {0.9f, 0.22f, 0.18f, 1});
  sun.Circle({9.09f, -1.0f}, 0.4f, {0.9f, 0.9f, 0.2f, 1});  // centred beyond the right edge, reaching in
  post.Line({-9.3f, -3.0f}, {-9.3f, -5.0f}, 0.9f, {0.1f, 0.2f, 0.6f, 1});  // its middle beyond the left edge
  DrawList list;
  list.AddShapes(scene, {}, SortingLayers::BACKGROUND, 0, 0);
  list.AddShapes(sun, {}, SortingLayers::BACKGROUND, 1, 0);
  list.AddShapes(post, {}, SortingLayers::BACKGROUND, 1, 0);
  for (int i = 0; i < 12; ++i) {
    const float scale = 0.15f + 0.1f * float(i % 6);  // down to figures a few pixels tall
    const float y = -3.0f - 0.25f * float(i % 5);
    list.AddShapes(i % 2 ? red : blue, Affine2D::TRS({-7.0f + 1.3f * i, y}, 7.0f * float(i % 3), {i % 2 ? -scale : scale, scale}),
                   SortingLayers::STAGE, 0, y);
  }
  // Figures cut by the screen's edges (half of each must still be drawn) and one wholly
  // beyond the left edge, whose strokes reach in no further than a soft edge would.
  const Vec2 edges[] = {{8.7f, -3.5f}, {-8.85f, -4.0f}, {2.0f, -7.6f}, {-1.0f, 2.7f}, {-9.4f, -2.5f}};
  for (const Vec2 at : edges)
    list.AddShapes(blue, Affine2D::TRS(at, 0, {0.8f, 0.8f}), SortingLayers::STAGE, 0, at.y);
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  for (int frame = 0; frame < 2; ++frame) {  // the second frame clears what the first drew
    device.BeginFrame({0, 0, 0, 1});
    renderer.Draw(list, camera);
  }
  EXPECT_TRUE(device.ReadPixels(pixels, w, h));
  EXPECT_EQ(w, WIDTH);
  EXPECT_EQ(h, HEIGHT);
  return pixels;
}

TEST(RasterisedScene, LooksAsItDidBeforeTheFasterFilling) {
  const std::vector<uint8_t> pixels = DrawScene();
  ASSERT_EQ(pixels.size(), size_t(WIDTH) * HEIGHT * 3);
  const std::string header = "P6\n" + std::to_string(WIDTH) + " " + std::to_string(HEIGHT) + "\n255\n";
  if (std::getenv("VELORIA_WRITE_RASTER_REFERENCE")) {
    std::ofstream out(ReferencePath(), std::ios::binary);
    out << header;
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
  }
  std::ifstream in(ReferencePath(), std::ios::binary);
  ASSERT_TRUE(in) << ReferencePath();
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(file.size(), header.size() + pixels.size());
  ASSERT_EQ(file.substr(0, header.size()), header);
  const auto* reference = reinterpret_cast<const uint8_t*>(file.data() + header.size());
  size_t nudged = 0, changed = 0;
  for (size_t i = 0; i < pixels.size(); i += 3) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(pixels[i + k]) - int(reference[i + k])));
    nudged += worst > 0;
    changed += worst > 2;
  }
  // Rounding may move a soft edge's alpha by a level or two; a missed, doubled or
  // wrongly blended pixel moves it by far more.
  EXPECT_EQ(changed, 0u) << "of " << nudged << " pixels that differ at all";
}

}  // namespace
}  // namespace engine
