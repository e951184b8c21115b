// A steady frame must not touch the heap: the draw list, the tessellator, the text layout
// and the rasteriser all reuse their buffers once warmed up.
// The replaced operator new/delete pair below is malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"

namespace {
std::atomic<long> allocations{0};
}

// Counts every allocation of this test binary (the other tests are not affected otherwise).
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

TEST(SteadyFrame, CollectingAndBuildingAFrameAllocatesNothingOnceWarm) {
  RenderDevice device;
  RenderDeviceDef def;
  def.headless = true;
  def.width = 640;
  def.height = 360;
  std::string error;
  ASSERT_TRUE(device.Open(def, &error)) << error;
  Renderer renderer(device.renderer());
  ASSERT_TRUE(renderer.InitText(&error)) << error;
  World world;
  auto& system = world.AddSystem<RenderSystem>(world, renderer, &device);
  world.CreateObject("Camera").AddComponent<Camera>();
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = world.CreateObject("Figure");
    o.SetPosition({-4.0f + 0.4f * i, -3, -3.0f - 0.01f * i});
    auto& r = o.AddComponent<ShapeRenderer>();
    r.shapes.Line({0, 0}, {0, 1}, 0.2f, {1, 0, 0, 1});
    r.shapes.Circle({0, 1.2f}, 0.2f, {1, 1, 1, 1}, 0.03f, {0, 0, 0, 1});
  }
  auto& label = world.CreateObject("Label").AddComponent<TextRenderer>();
  label.text = "Gold 500 金币";
  auto& sparks = world.CreateObject("Sparks").AddComponent<ParticleSystem>();
  sparks.settings.emissionRate = 100;
  sparks.settings.lifetime = {0.5f, 0.5f};
  sparks.Play();

  for (int warm = 0; warm < 60; ++warm) {
    world.Frame(1.0 / 60);
    device.BeginFrame();
    system.RenderFrame();
    device.Present();
  }
  const long before = allocations.load();
  ASSERT_GT(before, 0);  // the counter sees allocations at all
  for (int frame = 0; frame < 10; ++frame) {
    sparks.Step(1.0f / 60);
    device.BeginFrame();
    system.Collect();
    renderer.Build(system.drawList(), system.view());
    renderer.Submit();
    device.Present();
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(renderer.stats().triangles, 100u);
}

}  // namespace
}  // namespace engine
