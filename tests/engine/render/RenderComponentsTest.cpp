// The scene side of drawing: renderer components on objects, the camera following its
// object, particles, lines and lightning, all drawn by the RenderSystem.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Lightning.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

// Builds a fresh world for each test on a headless 960x540 device and checks what its components
// hand to the renderer. Components hold the shapes, particles, lines or text; Collect gathers
// those of active objects into the draw list and refreshes the view from the camera, and
// RenderFrame takes the scene on to pixels. The earlier tests stop at the list, the view or the
// component itself, while the last reads pixels back. Particles and lightning are stepped directly
// there, so their ages follow from the seconds passed in.
class RenderScene : public ::testing::Test {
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
    world = std::make_unique<World>();
    // The system is handed the world, the renderer and the device's address, so the device must be
    // open and the renderer set up before this.
    system = &world->AddSystem<RenderSystem>(*world, renderer, &device);
    cameraObject = &world->CreateObject("Main Camera");
    cameraObject->SetPosition({0, -2, -10});
    camera = &cameraObject->AddComponent<Camera>();
    // Half the visible height: 4 shows 8 world units over 540 pixels, 67.5 pixels to a unit.
    camera->orthographicSize = 4;
    camera->background = {0.5f, 0.7f, 0.95f, 1};
  }
  // The world goes first, while the renderer and device its system was given still exist; the raw
  // pointers below dangle from here on.
  void TearDown() override { world.reset(); }

  // Parts are laid out facing right, and a facing of -1 mirrors them through the object's x scale.
  // The z of the position becomes the draw depth, so callers pass z equal to y to put lower
  // figures in front. The world owns the object, so the reference lasts no longer than it.
  ShapeRenderer& Figure(const char* name, Vec3 at, Color team, float facing = 1) {
    SceneObject& o = world->CreateObject(name);
    o.SetPosition(at);
    o.SetLocalScale({facing, 1, 1});
    auto& r = o.AddComponent<ShapeRenderer>();
    r.SetSortingLayer("Stage");
    r.shapes.Line({0, 0}, {0, 1.2f}, 0.25f, team);
    r.shapes.Line({0, 1.0f}, {0.6f, 0.7f}, 0.12f, team);
    r.shapes.Circle({0, 1.45f}, 0.25f, {0.95f, 0.82f, 0.66f, 1}, 0.04f, {0.2f, 0.15f, 0.1f, 1});
    return r;
  }

  RenderDevice device;
  Renderer renderer;
  std::unique_ptr<World> world;
  // Borrowed from the world, valid between SetUp and TearDown.
  RenderSystem* system = nullptr;
  SceneObject* cameraObject = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderScene, ItemsCarryLayerOrderAndTheObjectsDepthAndSkipInactiveObjects) {
  ShapeRenderer& far = Figure("Far", {0, -2.5f, -2.5f}, {0, 0, 1, 1});
  ShapeRenderer& near = Figure("Near", {0.2f, -4.5f, -4.5f}, {1, 0, 0, 1});
  ShapeRenderer& hidden = Figure("Hidden", {0, -3, -3}, {0, 1, 0, 1});
  hidden.object().SetActive(false);
  world->Frame(1.0 / 60);
  system->Collect();
  DrawList& list = system->drawList();
  ASSERT_EQ(list.size(), 2u);
  list.Sort();
  EXPECT_EQ(list.item(list.order()[0]).shapes, &far.shapes);  // far behind
  EXPECT_EQ(list.item(list.order()[1]).shapes, &near.shapes);
  EXPECT_EQ(list.item(0).key.layer, SortingLayers::STAGE);
  EXPECT_FLOAT_EQ(list.item(0).key.z, -2.5f);
  // A larger sorting order wins over depth.
  far.sortingOrder = 1;
  // Sort keys are taken at Collect, so the new order needs another one; it replaces the old items,
  // or a second Near would stand at index 1.
  system->Collect();
  system->drawList().Sort();
  EXPECT_EQ(system->drawList().item(system->drawList().order()[1]).shapes, &far.shapes);
}

TEST_F(RenderScene, CameraFollowsItsObjectAndConvertsPoints) {
  cameraObject->SetPosition({7.5f, -2, -10});
  system->Collect();
  EXPECT_FLOAT_EQ(system->view().position.x, 7.5f);
  EXPECT_FLOAT_EQ(camera->ScreenWidth(), 8 * 960.0f / 540.0f);
  const Vec2 centre = camera->WorldToScreenPoint({7.5f, -2, 0});
  EXPECT_FLOAT_EQ(centre.x, 480);
  EXPECT_FLOAT_EQ(centre.y, 270);
  // Pixel 0 is the left edge: 7.5 less half of 14.22 units gives about 0.39.
  const Vec3 back = camera->ScreenToWorldPoint({0, 270});
  EXPECT_NEAR(back.x, 7.5f - camera->ScreenWidth() / 2, 1e-4f);
}

TEST_F(RenderScene, ShapeBoundsFollowTheObjectIncludingMirroring) {
  ShapeRenderer& r = Figure("Mirrored", {2, -3, -3}, {1, 0, 0, 1}, -1);
  const RenderBounds b = r.Bounds();
  ASSERT_TRUE(b.valid);
  // The arm ends 0.6 out and half its 0.12 thickness adds 0.06, so the left edge is 1.34.
  EXPECT_NEAR(b.min.x, 2 - 0.6f - 0.06f, 1e-4f);  // the arm points left when mirrored
  EXPECT_NEAR(b.Top(), -3 + 1.45f + 0.25f, 1e-4f);
}

TEST_F(RenderScene, ParticlesBurstFallAndDieAndContinuousEmissionStops) {
  SceneObject& o = world->CreateObject("Stones");
  o.SetPosition({1, -3, -3});
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.settings.gravity = 10;
  ps.settings.lifetime = {1, 1};
  // No starting speed, so gravity alone moves the particles.
  ps.settings.speed = {0, 0};
  ps.settings.maxParticles = 50;
  ps.Emit(30);
  EXPECT_EQ(ps.particleCount(), 30);
  ps.Emit(30);
  EXPECT_EQ(ps.particleCount(), 50);  // capped
  ps.Step(0.5f);
  const RenderBounds b = ps.Bounds();
  EXPECT_LT(b.max.y, -3);  // everything fell
  // The age is now 1.1 s, past the fixed lifetime of 1.
  ps.Step(0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());

  ps.settings.emissionRate = 20;
  ps.Play();
  // 20 a second for half a second makes 10.
  ps.Step(0.5f);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.Stop();
  ps.Step(0.3f);
  EXPECT_EQ(ps.particleCount(), 10);  // no new ones, the old ones live on
  // Only 0.9 s have passed since Stop, so even the last particle emitted must have gained at least
  // 0.1 s of age in the emitting step.
  ps.Step(0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderScene, LightningKeepsItsEndsRejittersAndFadesOut) {
  SceneObject& o = world->CreateObject("Lightning");
  auto& bolt = o.AddComponent<Lightning>();
  bolt.fadeSeconds = 0.5f;
  bolt.rejitterPerSecond = 10;
  bolt.Strike({-1, 5, 0}, {0.5f, -5, 0});
  ASSERT_TRUE(bolt.visible());
  // Has to be a copy, or the middle point would be compared with itself after the step.
  const auto first = bolt.points();
  EXPECT_EQ(first.front(), Vec2(-1, 5));
  EXPECT_EQ(first.back(), Vec2(0.5f, -5));
  // Passes one rejitter interval of 0.1 s and uses 0.15 of the 0.5 s fade, leaving 0.7 brightness.
  bolt.Step(0.15f);
  EXPECT_NE(bolt.points()[first.size() / 2], first[first.size() / 2]);
  EXPECT_EQ(bolt.points().back(), Vec2(0.5f, -5));
  EXPECT_NEAR(bolt.brightness(), 0.7f, 1e-4f);
  bolt.Step(0.4f);
  EXPECT_FALSE(bolt.visible());
  system->Collect();
  EXPECT_EQ(system->drawList().size(), 0u);  // nothing drawn once faded
}

// Everything at once, drawn through the world's frame and saved for a look.
TEST_F(RenderScene, ComponentSceneRendersOffscreen) {
  SceneObject& ground = world->CreateObject("Ground");
  auto& g = ground.AddComponent<ShapeRenderer>();
  g.SetSortingLayer("Background");
  g.shapes.Gradient({-20, -10}, {20, -2.2f}, {0.55f, 0.45f, 0.3f, 1}, {0.35f, 0.27f, 0.18f, 1});
  for (int i = 0; i < 4; ++i) {
    const float y = -2.6f - 0.6f * i;
    Figure("Blue", {-3.0f + 0.4f * i, y, y}, {0.2f, 0.45f, 0.95f, 1});
    Figure("Red", {3.0f - 0.4f * i, y, y}, {0.9f, 0.22f, 0.18f, 1}, -1);
  }
  SceneObject& beamObject = world->CreateObject("Beam");
  auto& beam = beamObject.AddComponent<LineRenderer>();
  beam.width = 0.12f;
  beam.lineColor = {1, 0.3f, 0.9f, 0.9f};
  beam.sortingLayer = SortingLayers::FOREGROUND;
  const Vec3 ends[] = {{-5, 0, 0}, {-1.5f, -2.5f, 0}};
  beam.SetPositions(ends, 2);

  SceneObject& sparks = world->CreateObject("Sparks");
  sparks.SetPosition({0, -2.5f, -4});
  auto& ps = sparks.AddComponent<ParticleSystem>();
  ps.settings.startColor = {1, 0.85f, 0.3f, 1};
  ps.settings.endColor = {1, 0.3f, 0.1f, 0};
  ps.settings.gravity = 6;
  ps.settings.shape = ParticleShape::STREAK;
  ps.settings.speed = {2, 4};
  ps.sortingLayer = SortingLayers::FOREGROUND;
  ps.Emit(40);

  SceneObject& sky = world->CreateObject("Lightning", cameraObject);
  // Relative to the camera at (0, -2, -10), which puts the bolt's object at (0, 0, 9) in the
  // world.
  sky.SetLocalPosition({0, 2, 19});
  auto& bolt = sky.AddComponent<Lightning>();
  bolt.sortingLayer = SortingLayers::BACKGROUND;
  bolt.sortingOrder = 5;
  bolt.Strike({-4, 3, 0}, {-3.5f, -2, 0});

  SceneObject& label = world->CreateObject("Gold");
  label.SetPosition({0, -1, -5});
  auto& text = label.AddComponent<TextRenderer>();
  text.text = "+25 金币";
  text.style.color = {1, 0.85f, 0.2f, 1};
  text.sortingLayer = SortingLayers::UI;

  world->Frame(1.0 / 60);
  system->RenderFrame();
  std::string error;
  ASSERT_TRUE(device.SaveScreenshot("render_component_scene.png", &error)) << error;
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // Three bytes a pixel, row by row from the top: the check below reads the blue byte at x 900, y
  // 5, where 0.95 * 255 gives 242. The ground and figures lie well below that spot.
  ASSERT_TRUE(device.ReadPixels(px, w, h));
  // The sky colour comes from the camera's background at the top of the frame.
  EXPECT_NEAR(px[(size_t(5) * w + 900) * 3 + 2], 242, 3);
  EXPECT_GT(renderer.stats().items, 10u);
  EXPECT_GT(renderer.stats().triangles, 500u);
}

}  // namespace
}  // namespace engine
