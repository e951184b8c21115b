// The software renderer lays down the kept pixels of a still sky and hills instead of filling
// them again: the picture must be the one a fresh renderer draws, both while the background
// stays still and on the first frame after anything that shapes its pixels changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

struct Scene {
  ShapeList sky, hills, figure;
  Camera2D camera;
  Color hillTint{1, 1, 1, 1};
  float figureX = 0;
  Scene() {
    sky.Gradient({-20, -10}, {20, 6}, {0.33f, 0.55f, 0.85f, 1}, {0.95f, 0.8f, 0.6f, 1});
    const Vec2 hill[] = {{-9, -1.5f}, {-4, 1.2f}, {0, -0.2f}, {5, 1.6f}, {9, -2.2f}, {-9, -2.2f}};
    hills.Polygon(hill, 6, {0.30f, 0.55f, 0.32f, 1}, 0.05f, {0.18f, 0.35f, 0.2f, 1});
    testing::StickFigure(figure, {0.2f, 0.45f, 0.95f, 1});
    camera.SetViewport(320, 180);
    camera.position = {0, -1};
    camera.halfHeight = 5;
  }
  void Fill(DrawList& list) const {
    list.Clear();
    list.AddShapes(sky, {}, SortingLayers::BACKGROUND, 0, 0);
    list.AddShapes(hills, {}, SortingLayers::BACKGROUND, 1, 0, hillTint);
    // The figure moves every frame in the tests below, so it is never kept.
    list.AddShapes(figure, Affine2D::Translation({figureX, -3}), SortingLayers::STAGE, 0, 0);
  }
};

class Drawer {
 public:
  explicit Drawer(int width = 320, int height = 180) {
    RenderDeviceDef def;
    def.headless = true;
    def.width = width;
    def.height = height;
    std::string error;
    EXPECT_TRUE(device_.Open(def, &error)) << error;
    renderer_.SetRenderer(device_.renderer());
    renderer_.SetSoftwareRasteriser(true);
  }
  std::vector<uint8_t> Draw(const Scene& scene) {
    scene.Fill(list_);
    device_.BeginFrame({0, 0, 0, 1});
    renderer_.Draw(list_, scene.camera);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(device_.ReadPixels(pixels, w, h));
    return pixels;
  }
  const RenderStats& stats() const { return renderer_.stats(); }

 private:
  RenderDevice device_;
  Renderer renderer_;
  DrawList list_;
};

size_t DifferentBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(StillLayers, AStillBackgroundIsLaidDownFromKeptPixelsAndLooksAsIfFilledAgain) {
  Scene scene;
  Drawer warm;
  for (int frame = 0; frame < 4; ++frame) {
    scene.figureX = -2.0f + 0.7f * float(frame);
    Drawer once;
    EXPECT_EQ(DifferentBytes(warm.Draw(scene), once.Draw(scene)), 0u) << "frame " << frame;
  }
  // Seen the same twice, then kept: the sky and the hills, never the moving figure.
  EXPECT_EQ(warm.stats().keptItems, 2u);
}

TEST(StillLayers, AnythingThatShapesTheBackgroundsPixelsDrawsItAnew) {
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> changes = {
      {"a hill's point moved in place", [](Scene& s) { s.hills.points[1].y += 0.4f; }},
      {"a colour changed in place", [](Scene& s) { s.sky.shapes[0].color = {0.1f, 0.2f, 0.3f, 1}; }},
      {"a shape added", [](Scene& s) { s.hills.Circle({3, 2}, 0.8f, {1, 1, 0.8f, 1}); }},
      {"the camera panned", [](Scene& s) { s.camera.position.x += 0.25f; }},
      {"the camera zoomed", [](Scene& s) { s.camera.halfHeight = 4.5f; }},
      {"the view narrowed", [](Scene& s) { s.camera.SetViewport(300, 180); }},
      {"the hills tinted", [](Scene& s) { s.hillTint = {0.6f, 0.6f, 0.9f, 1}; }},
      {"the hills faded out", [](Scene& s) { s.hillTint = {1, 1, 1, 0}; }},
  };
  for (const auto& [what, change] : changes) {
    Scene scene;
    Drawer warm;
    for (int frame = 0; frame < 3; ++frame) {
      scene.figureX = 0.3f * float(frame);
      warm.Draw(scene);
    }
    ASSERT_EQ(warm.stats().keptItems, 2u) << what;
    change(scene);
    for (int frame = 0; frame < 3; ++frame) {  // the change, then the new still picture kept
      scene.figureX += 0.3f;
      Drawer fresh;
      EXPECT_EQ(DifferentBytes(warm.Draw(scene), fresh.Draw(scene)), 0u) << what << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
