// The figure component in a running world: it advances on the game clock (stopped by a time
// scale of 0) or on real time when asked, and its renderer draws what the pose shows.
#include <gtest/gtest.h>

#include "TestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera2D.h"

namespace engine {
namespace {

TEST(SkeletonAnimationComponent, AdvancesOnGameTimeAndStopsWhenTheClockStops) {
  World world;
  SceneObject& figure = world.CreateObject("Figure");
  SkeletonAnimation& anim = SkeletonAnimation::AddTo(figure, testrig::Load());
  TrackEntry* e = anim.state().SetAnimation(0, "Raise", false);
  world.Frame(0.25);
  world.Frame(0.25);
  EXPECT_NEAR(e->trackTime(), 0.5, 1e-4);
  EXPECT_NEAR(anim.skeleton().FindBone("arm1")->pose.rotation, -45.0f, 1e-3);
  world.clock().SetTimeScale(0);
  world.Frame(0.25);
  EXPECT_NEAR(e->trackTime(), 0.5, 1e-4);
  anim.unscaledTime = true;  // a figure in a menu over a paused battle
  world.Frame(0.25);
  EXPECT_NEAR(e->trackTime(), 0.75, 1e-4);
}

TEST(SkeletonAnimationComponent, RendererDrawsTheFigureMirroredByTheObjectScale) {
  World world;
  SceneObject& figure = world.CreateObject("Figure");
  SkeletonAnimation& anim = SkeletonAnimation::AddTo(figure, testrig::Load());
  anim.skeleton().SetSkin("Swordsman");
  figure.SetLocalPosition({3, -2, -2});
  figure.SetLocalScale(Vec3{-1, 1, 1});
  anim.skeleton().SetBoneRotation("arm1", 0);  // set by code after the frame's animation
  auto* renderer = figure.GetComponent<SkeletonRenderer>();
  ASSERT_NE(renderer, nullptr);
  DrawList list;
  renderer->Submit(list, Camera2D{});
  ASSERT_EQ(list.size(), 1u);
  const DrawItem& item = list.item(0);
  EXPECT_FLOAT_EQ(item.key.z, -2);
  EXPECT_TRUE(item.transform.IsMirrored());
  // The hand's circle: arm1 points forward (+x), so the hand sits 0.9 ahead of the body,
  // which the mirrored object puts 0.9 to the left of x = 3.
  const ShapeList& shapes = *item.shapes;
  const Vec2 hand = item.transform.Apply(shapes.points[shapes.shapes[1].firstPoint]);
  EXPECT_NEAR(hand.x, 3 - 0.9f, 1e-4);
  EXPECT_NEAR(hand.y, -2 + 1, 1e-4);
  const RenderBounds bounds = renderer->Bounds();
  EXPECT_TRUE(bounds.valid);
}

}  // namespace
}  // namespace engine
