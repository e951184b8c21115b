// A steady animation frame must not touch the heap: updating tracks (events at any speed,
// queued swings, blends, fades), posing and drawing reuse their buffers once warmed up.
// The replaced operator new/delete pair below is malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"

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

TEST(SteadyAnimationFrame, UpdatingPosingAndDrawingAllocatesNothingOnceWarm) {
  std::string error;
  std::shared_ptr<const SkeletonData> data =
      SkeletonLoader::LoadFile(std::string(VELORIA_CONTENT_DIR) + "/skeletons/humanoid.json", error);
  ASSERT_TRUE(data) << error;
  struct Figure {
    Skeleton skeleton;
    AnimationState state;
    ShapeList shapes;
    explicit Figure(const std::shared_ptr<const SkeletonData>& d) : skeleton(d), state(d) {}
  };
  std::vector<std::unique_ptr<Figure>> figures;
  int events = 0;
  const char* const body[] = {"Run", "Attack1", "Mine", "Walk"};
  for (int i = 0; i < 8; ++i) {
    figures.push_back(std::make_unique<Figure>(data));
    figures.back()->skeleton.SetSkin("Bladekin");
    figures.back()->state.AddEventListener([&events](TrackEntry&, const Event&) { ++events; });
  }
  const Palette& palette = Palette::Neutral();
  // Each second every figure raises and drops its guard; half of them loop at 10,000 times
  // speed, the others play a body animation and queue a swing and the stance after it.
  auto second = [&] {
    for (size_t i = 0; i < figures.size(); ++i) {
      Figure& f = *figures[i];
      if (i % 2) {
        f.state.SetAnimation(0, body[i % 4], true)->timeScale = 10000;
      } else {
        f.state.SetAnimation(0, body[i % 4], false);
        f.state.AddAnimation(0, "Attack1", false);
        f.state.AddAnimation(0, "Stand", true);
      }
      f.state.SetAnimation(1, "Block", true);
    }
    for (int frame = 0; frame < 60; ++frame) {
      if (frame == 30)
        for (auto& f : figures) f->state.SetEmptyAnimation(1);
      for (auto& f : figures) {
        f->state.Update(1.0f / 60);
        f->state.Apply(f->skeleton);
        f->skeleton.UpdateWorldTransform();
        f->shapes.Clear();
        f->skeleton.Draw(f->shapes, palette);
      }
    }
  };
  for (int i = 0; i < 3; ++i) second();
  const long before = allocations.load();
  for (int i = 0; i < 5; ++i) second();
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(events, 100000);  // hundreds of passes a frame were delivered
}

}  // namespace
}  // namespace engine
