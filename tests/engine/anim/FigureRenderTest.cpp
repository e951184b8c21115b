// End to end: two armies of animated figures in a world, drawn offscreen by the real render
// system, written to a PNG in the build folder and checked pixel by pixel: each side shows
// its own team colour, and a mirrored figure faces the other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(FigureRender, TwoArmiesShowTheirOwnTeamColoursAndFaceEachOther) {
  SkeletonLibrary library(std::string(VELORIA_CONTENT_DIR) + "/skeletons");
  std::string error;
  auto data = library.Get("humanoid", &error);
  ASSERT_TRUE(data) << error;
  const Palette* player = library.FindPalette("player", &error);
  const Palette* enemy = library.FindPalette("enemy", &error);
  ASSERT_TRUE(player && enemy) << error;

  RenderDeviceDef def;
  def.headless = true;
  def.width = 960;
  def.height = 540;
  RenderDevice device;
  ASSERT_TRUE(device.Open(def, &error)) << error;
  Renderer renderer(device.renderer());
  World world;
  auto& system = world.AddSystem<RenderSystem>(world, renderer, &device);
  SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.SetLocalPosition({0, 1, 0});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 1.5f;
  camera.background = {0.55f, 0.68f, 0.5f, 1};

  // Three of each side, the enemy mirrored by a negative x scale, all running.
  std::vector<SkeletonAnimation*> figures;
  for (int i = 0; i < 6; ++i) {
    const bool isEnemy = i >= 3;
    SceneObject& o = world.CreateObject(isEnemy ? "Enemy" : "Player");
    SkeletonAnimation& anim = SkeletonAnimation::AddTo(o, data, isEnemy ? enemy : player);
    ASSERT_TRUE(anim.skeleton().SetSkin(isEnemy ? "BladekinEnemy" : "Bladekin"));
    o.GetComponent<SkeletonRenderer>()->SetSortingLayer("Stage");
    const float x = isEnemy ? 0.6f + 0.7f * (i - 3) : -0.6f - 0.7f * i;
    o.SetLocalPosition({x, 0, -0.1f * i});
    o.SetLocalScale(Vec3{isEnemy ? -1.0f : 1.0f, 1, 1});
    anim.state().SetAnimation(0, "Run", true)->SetTrackTime(0.1 * i);
    figures.push_back(&anim);
  }
  for (int f = 0; f < 10; ++f) world.Frame(1.0 / 60);

  system.RenderFrame();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(device.ReadPixels(pixels, w, h));
  ASSERT_TRUE(device.SaveScreenshot("anim_two_armies.png", &error)) << error;

  auto countNear = [&](int x0, int x1, Color c) {
    const SDL_Color want = ToSDLColor(c);
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &pixels[(size_t(y) * w + x) * 3];
        n += std::abs(p[0] - want.r) <= 8 && std::abs(p[1] - want.g) <= 8 && std::abs(p[2] - want.b) <= 8;
      }
    return n;
  };
  const Color blue = player->Get(PaletteKey::TEAM), red = enemy->Get(PaletteKey::TEAM);
  EXPECT_GT(countNear(0, w / 2, blue), 1500);
  EXPECT_GT(countNear(w / 2, w, red), 1500);
  EXPECT_LT(countNear(w / 2, w, blue), 50);
  EXPECT_LT(countNear(0, w / 2, red), 50);

  // Facing: a runner leans its head ahead of its hip: +x for the player, -x for the mirrored enemy.
  for (SkeletonAnimation* anim : figures) {
    const Pose pose = anim->object().worldPose();
    const Vec3 head = pose.Apply(Vec3(anim->skeleton().BoneWorldPosition("head"), 0));
    const Vec3 hip = pose.Apply(Vec3(anim->skeleton().BoneWorldPosition("hip"), 0));
    if (anim->object().name() == "Player") EXPECT_GT(head.x, hip.x);
    else EXPECT_LT(head.x, hip.x);
  }
}

// A crowd of every kind of figure, turned both ways and at several depths, running, fighting
// and blocking: drawn with the limbs' triangles kept from frame to frame and moved, it is the
// picture of the same crowd tessellated afresh every frame, but for rounding in soft edges.
TEST(FigureRender, ACrowdDrawnFromKeptLimbsLooksAsWhenEveryLimbIsMadeAnew) {
  SkeletonLibrary library(std::string(VELORIA_CONTENT_DIR) + "/skeletons");
  std::string error;
  auto data = library.Get("humanoid", &error);
  ASSERT_TRUE(data) << error;
  const Palette* palettes[2] = {library.FindPalette("player", &error), library.FindPalette("enemy", &error)};
  ASSERT_TRUE(palettes[0] && palettes[1]) << error;
  const auto draw = [&](bool keepArt, size_t& reused, size_t& items) {
    RenderDeviceDef def;
    def.headless = true;
    def.width = 640;
    def.height = 360;
    RenderDevice device;
    EXPECT_TRUE(device.Open(def, &error)) << error;
    Renderer renderer(device.renderer());
    renderer.SetSoftwareRasteriser(true);
    renderer.tessellator().keepArt = keepArt;
    World world;
    auto& system = world.AddSystem<RenderSystem>(world, renderer, &device);
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 1, 0});
    cameraObject.AddComponent<Camera>().orthographicSize = 2.5f;
    const char* skins[] = {"Bladekin", "Archer", "Miner", "Hoplan", "Hexmar", "Giant"};
    const char* animations[] = {"Run", "Attack1", "Walk", "Block", "Mine", "Attack2"};
    for (int i = 0; i < 36; ++i) {
      SceneObject& o = world.CreateObject("Figure");
      const bool enemy = i % 2 == 1;
      const float depth = float(i % 4) / 4;
      o.SetLocalPosition({-4.2f + 0.24f * float(i), -0.2f + depth, depth});
      const float scale = 1.0f - 0.3f * depth;
      o.SetLocalScale(Vec3{enemy ? -scale : scale, scale, 1});
      auto& figure = SkeletonAnimation::AddTo(o, data, palettes[enemy]);
      figure.skeleton().SetSkin(skins[i % 6]);
      figure.state().SetAnimation(0, animations[(i / 2) % 6], true);
      figure.Advance(0.05f * float(i));
    }
    for (int f = 0; f < 8; ++f) {
      world.Frame(1.0 / 30);
      system.RenderFrame();
    }
    reused = renderer.stats().reusedShapes;
    items = renderer.stats().items;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(device.ReadPixels(pixels, w, h));
    return pixels;
  };
  size_t reused = 0, fresh = 0, items = 0;
  const std::vector<uint8_t> kept = draw(true, reused, items);
  const std::vector<uint8_t> made = draw(false, fresh, items);
  EXPECT_EQ(fresh, 0u);
  EXPECT_GT(reused, items * 20);  // most of every figure's limbs
  ASSERT_EQ(kept.size(), made.size());
  size_t nudged = 0, changed = 0, drawn = 0;
  for (size_t i = 0; i < kept.size(); i += 3) {
    int worst = 0;
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(kept[i + k]) - int(made[i + k])));
    nudged += worst > 0;
    changed += worst > 2;
    drawn += made[i] + made[i + 1] + made[i + 2] > 0;
  }
  EXPECT_GT(drawn, kept.size() / 3 / 10);  // the crowd is there
  // A limb in the wrong place or colour would change hundreds of pixels.
  EXPECT_EQ(changed, 0u) << "of " << nudged << " pixels that differ at all";
}

}  // namespace
}  // namespace engine
