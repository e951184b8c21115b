// The small display components: delayed repeated animation starts, figures that start at an
// offset or animate while the game is paused, slot settings, depth followers and stone chips.
#include "tests/game/units/UnitTestWorld.h"

#include "game/units/DisplayComponents.h"

namespace veloria::testing {
namespace {

class DisplayComponentsTest : public UnitWorld {};

TEST_F(DisplayComponentsTest, AnAnimationOffsetStopsThenPlaysAfterEachDelay) {
  engine::SceneObject& o = world.CreateObject("Torch");
  auto& animator = o.AddComponent<StateAnimator>();
  animator.playing = true;
  o.SetActive(false);
  auto& offset = o.AddComponent<AnimationTimeOffset>();
  offset.animation = "Flicker";
  offset.constantPeriodToWaitFor = 2;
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
  Frames(0.02);
  EXPECT_EQ(figure.Attachment("helm"), "crown");
  EXPECT_EQ(figure.Attachment("weapon"), "");
}

TEST_F(DisplayComponentsTest, DepthFollowersSortWithTheirObject) {
  engine::SceneObject& owner = world.CreateObject("Mine");
  owner.SetPosition({3, -4.0f, 0});
  engine::SceneObject& rock = world.CreateObject("Rock");
  rock.SetPosition({3.2f, -3.0f, 7});
  rock.AddComponent<CorrectDepth>().target = &owner;
  engine::SceneObject& tree = world.CreateObject("Tree");
  tree.SetPosition({1, -2.5f, 9});
  tree.AddComponent<SortingOrder>();
  Frames(0.02);
  EXPECT_FLOAT_EQ(rock.position().z, -4.0f);
  EXPECT_FLOAT_EQ(tree.position().z, -2.5f);
}

TEST_F(DisplayComponentsTest, AStruckStatueThrowsStoneChipsWhenTheSceneHasThem) {
  Unit* statue = Spawn(enemy, Unit::STATUE, {40, -3.5f, 0});
  statue->maxHealth = statue->health = 1000;
  Unit* striker = Spawn(friendly, Unit::BLADEKIN, {39, -3.5f, 0});
  statue->Damage(10, 1, striker, false, true);  // no chips: the scene has none yet
  engine::SceneObject& chips = world.CreateObject("StoneParticles");
  auto& stones = chips.AddComponent<StoneParticleSystem>();
  Frames(0.02);
  ASSERT_EQ(StoneParticleSystem::instance, &stones);
  statue->Damage(10, 1, striker, false, true);
  EXPECT_GE(stones.emitted, 1);
  EXPECT_LE(stones.emitted, 2);
  EXPECT_FLOAT_EQ(stones.lastEmitPosition.x, 40);
  EXPECT_EQ(ActiveCount("Blood"), 0);  // stone, not blood
  world.DestroyImmediate(chips);
  EXPECT_EQ(StoneParticleSystem::instance, nullptr);
}

}  // namespace
}  // namespace veloria::testing
