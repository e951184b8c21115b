// The small display components: delayed repeated animation starts, figures that start at an
// offset or animate while the game is paused, slot settings, depth followers and the state
// player they drive.
#include "tests/game/units/UnitTestWorld.h"

#include "game/units/DisplayComponents.h"

namespace veloria::testing {
namespace {

// Attaches each small component to a bare scene object, runs a few frames and reads the result
// from the animator, the figure or the object's position. No soldiers or battle are needed. Fields
// are set before the first frame, since several components act on them when they are enabled or
// started. Most times are compared with a tolerance because the world advances in whole frames.
class DisplayComponentsTest : public UnitWorld {};

TEST_F(DisplayComponentsTest, AnAnimationOffsetStopsThenPlaysAfterEachDelay) {
  engine::SceneObject& o = world.CreateObject("Torch");
  auto& animator = o.AddComponent<StateAnimator>();
  animator.playing = true;
  // The object is switched off while the component is added and filled in, so enabling it below
  // happens with the delay already set.
  o.SetActive(false);
  auto& offset = o.AddComponent<AnimationTimeOffset>();
  offset.animation = "Flicker";
  offset.constantPeriodToWaitFor = 2;
  // With no random part the delay is exactly 2 s: nothing at 1.9 s, the first start by 2.1 s and
  // the second by 4.1 s.
  offset.randomPeriodToWaitFor = 0;
  o.SetActive(true);
  EXPECT_FALSE(animator.playing);  // stopped when enabled
  Frames(1.9);
  EXPECT_EQ(animator.plays, 0);
  Frames(0.2);
  EXPECT_EQ(animator.plays, 1);
  EXPECT_EQ(animator.currentState, "Flicker");
  EXPECT_FLOAT_EQ(animator.startedAt, 0);
  Frames(2.0);
  EXPECT_EQ(animator.plays, 2);  // and again after a new delay
}

TEST_F(DisplayComponentsTest, FiguresStartAtTheirOffsetAndPausedOnesRunOnRealTime) {
  engine::SceneObject& a = world.CreateObject("Flag");
  auto& figure = a.AddComponent<TimelineSkeleton>();
  figure.AddClip("Wave", 4);
  figure.SetAnimation(0, "Wave", true);
  a.AddComponent<SkeletonTrackOffset>().offset = 1.5f;
  a.AddComponent<SkeletonAnimatorWhenGamePaused>();
  // With the time scale at zero, only the component that runs on real time can move the track. The
  // first frame gives the offset of 1.5 plus 1/60 s, and thirty more bring it to 31/60.
  world.clock().SetTimeScale(0);
  world.Frame(1.0 / 60);
  EXPECT_NEAR(figure.TrackTime(0), 1.5f + 1.0f / 60, 1e-4);
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  EXPECT_NEAR(figure.TrackTime(0), 1.5f + 31.0f / 60, 1e-3);  // moved while the game is stopped
  world.clock().SetTimeScale(1);
}

TEST_F(DisplayComponentsTest, SlotSettingsAreAppliedWhenTheFigureStarts) {
  engine::SceneObject& o = world.CreateObject("Guard");
  auto& figure = o.AddComponent<TimelineSkeleton>();
  figure.slots = {{"helm", ""}, {"weapon", "club"}};
  auto& settings = o.AddComponent<SkeletonSlots>();
  settings.skeletonSlots = {{"helm", "crown"}, {"weapon", ""}};
  // One short frame is enough for the settings to replace what the slots were given above.
  Frames(0.02);
  EXPECT_EQ(figure.Attachment("helm"), "crown");
  EXPECT_EQ(figure.Attachment("weapon"), "");
}

TEST_F(DisplayComponentsTest, DepthFollowersSortWithTheirObject) {
  engine::SceneObject& owner = world.CreateObject("Mine");
  owner.SetPosition({3, -4.0f, 0});
  engine::SceneObject& rock = world.CreateObject("Rock");
  rock.SetPosition({3.2f, -3.0f, 7});
  // The rock takes its depth from the mine's y of -4, not from its own y of -3. The tree has no
  // target and uses its own y. Both start with an unrelated z, so a component that did nothing
  // would fail.
  rock.AddComponent<CorrectDepth>().target = &owner;
  engine::SceneObject& tree = world.CreateObject("Tree");
  tree.SetPosition({1, -2.5f, 9});
  tree.AddComponent<SortingOrder>();
  Frames(0.02);
  EXPECT_FLOAT_EQ(rock.position().z, -4.0f);
  EXPECT_FLOAT_EQ(tree.position().z, -2.5f);
}

TEST_F(DisplayComponentsTest, StatesPlayForwardOnTheClockOnceOrInALoop) {
  engine::SceneObject& o = world.CreateObject("Banner");
  auto& animator = o.AddComponent<StateAnimator>();
  // Each state is given its length in seconds and whether it loops.
  animator.states["Wave"] = {2, true};
  animator.states["Fall"] = {0.5f, false};
  animator.PlayState("Wave", 0.75f);
  // One second of a two-second loop adds 0.5 to 0.75, and 1.25 wraps to 0.25.
  Frames(1.0);  // half of the loop on from three quarters: wraps to a quarter
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.02f);
  EXPECT_TRUE(animator.playing);
  animator.PlayState("Fall", 0);
  Frames(0.25);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 0.05f);
  // That is 0.75 s into a state of 0.5 s: without a loop the time stays at 1 and playback ends by
  // itself.
  Frames(0.5);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1);
  EXPECT_TRUE(animator.Finished());
  EXPECT_FALSE(animator.playing);
  animator.PlayState("Wave", 0.5f);
  animator.StopPlayback();
  Frames(0.5);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f) << "held where it was stopped";
}

}  // namespace
}  // namespace veloria::testing
