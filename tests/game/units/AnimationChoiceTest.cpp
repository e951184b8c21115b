// The per-frame choice of animations (stand, run, out-of-step runners, the guard overlay and
// its way back), the events a figure sends ("Sound" footsteps) and the end-of-battle poses.
#include "tests/game/units/UnitTestWorld.h"

#include <set>

namespace veloria::testing {
namespace {

class AnimationChoiceTest : public UnitWorld {};

TEST_F(AnimationChoiceTest, AUnitStandsThenRunsWhenPushedAndStandsAgainWhenItStops) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Frames(0.05);
  EXPECT_EQ(Figure(u).AnimationName(0), "Stand");
  for (int i = 0; i < 20; ++i) {
    u->Run(50, 0, true);
    Frames(0.02);
  }
  EXPECT_TRUE(u->IsRunning());
  EXPECT_FLOAT_EQ(Figure(u).TimeScale(0), u->runModifier);
  Frames(2.0);  // static drag stops it
  EXPECT_EQ(Figure(u).AnimationName(0), "Stand");
}

TEST_F(AnimationChoiceTest, FacingFollowsTheRunCommandButNotDuringASwing) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Frames(0.05);
  for (int i = 0; i < 10; ++i) {
    u->Run(-50, 0, true);
    Frames(0.02);
  }
  EXPECT_EQ(u->directionFacing, -1);
  EXPECT_LT(Figure(u).object().localScale().x, 0);  // mirrored
  u->FaceDirection(1);
  u->Attack();
  Frames(0.5);  // inside 40-80 % of the swing: no turning
  u->FaceDirection(-1);
  EXPECT_EQ(u->directionFacing, 1);
  EXPECT_FALSE(u->CanRun());
}

TEST_F(AnimationChoiceTest, TheGuardOverlayHoldsWhileBlockingAndIsClearedWithoutANeutralPose) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Frames(0.05);
  u->Block();
  EXPECT_EQ(Figure(u).AnimationName(1), "Stand");  // the upper body frozen where it was
  Frames(0.02);
  EXPECT_EQ(Figure(u).AnimationName(1), "Block");
  Frames(0.6);
  EXPECT_FALSE(Figure(u).HasEntry(1));
}

TEST_F(AnimationChoiceTest, WithANeutralPoseTheGuardTurnsBackAndFadesOut) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  u->neutralAnimationAfterBlocking = "Block";  // any animation serves as the way back
  u->blockAnimations = {"Stand"};
  Frames(0.05);
  u->Block();
  Frames(0.02);
  EXPECT_TRUE(u->CanBlockAttack());
  Frames(0.5);
  EXPECT_EQ(Figure(u).AnimationName(1), "Block");  // the transition back plays once
  Frames(1.0);  // past 0.98 s of it: fading to empty over 0.2 s
  Frames(0.3);
  EXPECT_FALSE(Figure(u).HasEntry(1));
}

TEST_F(AnimationChoiceTest, FootstepsOfGiantsAddTheirOwnSound) {
  Unit* giant = Spawn(friendly, Unit::GIANT, {0, -3.5f, 0});
  Unit* soldier = Spawn(friendly, Unit::BLADEKIN, {2, -3.5f, 0});
  sounds.calls.clear();
  AnimationEvent step{"Sound", "St\nep", 0};
  giant->OnAnimationEvent(step);
  ASSERT_EQ(sounds.calls.size(), 2u);
  EXPECT_EQ(sounds.calls[0].sound, "FootstepGiant");
  EXPECT_EQ(sounds.calls[1].sound, "FootstepGrass");
  EXPECT_FLOAT_EQ(sounds.calls[1].volume, 1);  // 0 means 1
  EXPECT_EQ(sounds.calls[1].priority, 200);
  sounds.calls.clear();
  soldier->OnAnimationEvent({"Sound", "Whoosh", 0.5f});
  ASSERT_EQ(sounds.calls.size(), 1u);
  EXPECT_EQ(sounds.calls[0].sound, "Whoosh");
  EXPECT_FLOAT_EQ(sounds.calls[0].volume, 0.5f);
}

TEST_F(AnimationChoiceTest, AtTheEndWinnersCheerAndLosersOfADefenceRunHome) {
  std::set<Unit*> cheering, runningHome;
  UnitServices::Get().shouldUnitCheer = [&](Unit& u) { return cheering.count(&u) > 0; };
  UnitServices::Get().shouldRunHome = [&](Unit& u) { return runningHome.count(&u) > 0; };
  Unit* winner = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Unit* loser = Spawn(enemy, Unit::BLADEKIN, {20, -3.5f, 0});
  cheering.insert(winner);
  runningHome.insert(loser);
  Frames(1.0);
  EXPECT_EQ(Figure(winner).AnimationName(0), "Cheering");
  EXPECT_FLOAT_EQ(winner->rigidbody2d->linearDrag(), winner->staticDrag);
  EXPECT_EQ(Figure(loser).AnimationName(0), "Run");
  EXPECT_GT(loser->x(), 20);  // the enemy's home is to the right
  EXPECT_GT(Figure(loser).object().localScale().x, 0);  // facing home
}

}  // namespace
}  // namespace veloria::testing

namespace veloria::testing {
namespace {

class IdleTest : public UnitWorld {};

TEST_F(IdleTest, FarFromTheEnemyAStandingUnitNowAndThenPlaysItsIdle) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  u->idleAnimations = {"Idle"};
  u->idleAnimationChance = 1;  // the per-frame test always passes
  u->idleAnimationGapTime = 8;
  Unit* far = Spawn(enemy, Unit::BLADEKIN, {12.5f, -3.5f, 0});
  enemy->mostForwardUnit = far;
  Frames(7.9);
  EXPECT_EQ(Figure(u).AnimationName(0), "Stand");  // not before the gap
  Frames(0.2);
  EXPECT_EQ(Figure(u).AnimationName(0), "Idle");
  EXPECT_FALSE(Figure(u).Loops(0));
  Frames(2.1);  // played through once, then back to standing
  EXPECT_EQ(Figure(u).AnimationName(0), "Stand");
  // An enemy within 12 keeps it alert.
  far->SetPosition({11.9f, -3.5f, 0});
  Frames(9);
  EXPECT_EQ(Figure(u).AnimationName(0), "Stand");
}

}  // namespace
}  // namespace veloria::testing
