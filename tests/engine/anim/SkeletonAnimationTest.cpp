// The figure component in a running world: it advances on the game clock (stopped by a time
// scale of 0) or on real time when asked, and its renderer draws what the pose shows.
#include <gtest/gtest.h>

#include <utility>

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

void ExpectSamePose(SkeletonAnimation& eager, SkeletonAnimation& lazy, int frame) {
  for (size_t b = 0; b < eager.skeleton().bones().size(); ++b) {
    const Bone& e = eager.skeleton().bones()[b];
    const Bone& l = lazy.skeleton().bones()[b];
    EXPECT_EQ(e.worldPosition().x, l.worldPosition().x) << "frame " << frame << " bone " << e.name();
    EXPECT_EQ(e.worldPosition().y, l.worldPosition().y) << "frame " << frame << " bone " << e.name();
    EXPECT_EQ(e.pose.rotation, l.pose.rotation) << "frame " << frame << " bone " << e.name();
  }
  for (size_t s = 0; s < eager.skeleton().slots().size(); ++s)
    EXPECT_EQ(eager.skeleton().slots()[s].attachmentName, lazy.skeleton().slots()[s].attachmentName)
        << "frame " << frame << " slot " << s;
}

// A figure posed only on demand shows, whenever it is looked at, exactly the pose of a figure
// posed every frame, through animation changes, mixes, released slots and code that sets a
// bone or an attachment between frames; and it leaves its bones alone while nobody looks.
TEST(SkeletonAnimationComponent, PosedOnDemandItShowsWhatAFigurePosedEveryFrameShows) {
  struct Case {
    const char* what;
    int lookEvery;  // frames between looks
  };
  for (const Case c : {Case{"looked at every frame", 1}, Case{"every third frame", 3}, Case{"every seventh", 7},
                       Case{"twice in all", 21}}) {
    SCOPED_TRACE(c.what);
    World world;
    SkeletonAnimation& eager = SkeletonAnimation::AddTo(world.CreateObject("Eager"), testrig::Load());
    SkeletonAnimation& lazy = SkeletonAnimation::AddTo(world.CreateObject("Lazy"), testrig::Load());
    lazy.SetPoseOnDemand(true);
    int hits[2] = {0, 0};
    for (SkeletonAnimation* a : {&eager, &lazy}) {
      int* count = &hits[a == &lazy];
      // A blow shows the fist, set from the event itself (while the state advances).
      a->state().AddEventListener([count, a](TrackEntry&, const Event& e) {
        if (e.name != "Hit") return;
        ++*count;
        a->skeleton().SetAttachment("hand", "fist");
      });
      a->state().SetAnimation(0, "Flash", true);
      a->state().SetAnimation(1, "Raise", false);
    }
    for (int frame = 1; frame <= 60; ++frame) {
      for (SkeletonAnimation* a : {&eager, &lazy}) {
        if (frame == 12) a->state().SetAnimation(0, "Swing", true);  // "Flash" released: its slot restored
        if (frame == 21) {
          a->state().defaultMix = 0.2f;  // a blend over the next four frames
          a->state().SetAnimation(0, "Chop", true);
        }
        if (frame == 35) a->skeleton().SetAttachment("weapon", "sword");
        if (frame == 42) a->skeleton().SetBoneRotation("leg", 15);
      }
      // Looked at right after code changed it (before the frame poses it again) and after the frame.
      if (frame % c.lookEvery == 0) ExpectSamePose(eager, lazy, frame);
      world.Frame(0.05);
      if (frame % c.lookEvery == 0) ExpectSamePose(eager, lazy, frame);
    }
    EXPECT_GT(hits[0], 0);
    EXPECT_EQ(hits[0], hits[1]);  // the events fire every frame all the same
  }
}

TEST(SkeletonAnimationComponent, PosedOnDemandItLeavesItsBonesAloneWhileNobodyLooks) {
  World world;
  SceneObject& figure = world.CreateObject("Figure");
  SkeletonAnimation& anim = SkeletonAnimation::AddTo(figure, testrig::Load());
  anim.SetPoseOnDemand(true);
  anim.state().SetAnimation(0, "Raise", false);
  const Bone* arm = &std::as_const(anim).skeleton().bones()[2];
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  // Not read: the bone still holds the pose it had when it was last looked at.
  const float untouched = arm->pose.rotation;
  EXPECT_NEAR(anim.skeleton().FindBone("arm1")->pose.rotation, -90 + 45, 1e-3);  // read: posed now
  EXPECT_NE(untouched, arm->pose.rotation);
}

}  // namespace
}  // namespace engine
