// The animation state as the unit code drives it: events once per pass at any speed, queued
// entries, fades, track and animation times, and listeners that change what plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = testrig::Load();
    state = std::make_unique<AnimationState>(data);
    skeleton = std::make_unique<Skeleton>(data);
    state->AddEventListener([this](TrackEntry& entry, const Event& e) {
      fired.push_back(e.name);
      firedAnimations.push_back(entry.animationName());
    });
  }
  void Frames(int n, float dt = FRAME) {
    for (int i = 0; i < n; ++i) state->Update(dt);
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& f : fired) n += f == name;
    return n;
  }
  float Arm1Rotation() {
    state->Apply(*skeleton);
    return skeleton->FindBone("arm1")->pose.rotation;
  }

  std::shared_ptr<SkeletonData> data;
  std::unique_ptr<AnimationState> state;
  std::unique_ptr<Skeleton> skeleton;
  std::vector<std::string> fired, firedAnimations;
};

// Passes through the key at `key` in track times [0, total): the key at key + k*d for k >= 0.
int PassesThrough(double key, double duration, double total) {
  return total > key ? static_cast<int>(std::floor((total - key) / duration)) + 1 : 0;
}

TEST_F(AnimationStateTest, LoopingHitFiresExactlyOncePerPassAtAnyTimeScale) {
  struct Case { float timeScale; int frames; };
  for (const Case c : {Case{1, 600}, Case{1.7f, 437}, Case{25, 300}, Case{10000, 120}, Case{10000, 1}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    fired.clear();
    TrackEntry* e = state->SetAnimation(0, "Swing", true);
    ASSERT_NE(e, nullptr);
    e->timeScale = c.timeScale;
    Frames(c.frames);
    const double total = e->trackTime();
    EXPECT_NEAR(total, static_cast<double>(c.frames) * FRAME * c.timeScale, 1e-6 * total + 1e-9);
    EXPECT_EQ(Count("Hit"), PassesThrough(0.38, 0.75, total));
    EXPECT_EQ(state->skippedEventPasses(), 0u);
  }
}

TEST_F(AnimationStateTest, EventsOfManyPassesInOneUpdateArriveInOrder) {
  TrackEntry* e = state->SetAnimation(0, "Pair", true);
  e->timeScale = 10000;
  state->Update(FRAME);  // 166.67 s of a 1 s animation: passes 0..166, each with A and B
  ASSERT_EQ(fired.size(), 167u * 2);
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], i % 2 == 0 ? "A" : "B") << i;
}

TEST_F(AnimationStateTest, NonLoopingEventFiresOnceEvenAtTenThousandTimesSpeed) {
  TrackEntry* e = state->SetAnimation(0, "Swing", false);
  e->timeScale = 10000;
  Frames(30);
  EXPECT_EQ(Count("Hit"), 1);
  EXPECT_TRUE(e->IsComplete());
  EXPECT_FLOAT_EQ(e->animationTime(), e->animationEnd());
}

TEST_F(AnimationStateTest, EventCarriesTextAndNumbers) {
  Event got;
  state->AddEventListener([&got](TrackEntry&, const Event& e) { got = e; });
  state->SetAnimation(0, "Chop", false);
  Frames(20);
  EXPECT_EQ(got.name, "Hit");
  EXPECT_EQ(got.stringValue, "chop");
  EXPECT_EQ(got.intValue, 3);
  EXPECT_FLOAT_EQ(got.floatValue, 0.5f);
}

TEST_F(AnimationStateTest, TrackTimeCountsOnAndAnimationTimeWrapsOrHolds) {
  TrackEntry* loop = state->SetAnimation(0, "Chop", true);
  TrackEntry* once = state->SetAnimation(1, "Chop", false);
  Frames(78);  // 1.3 s
  EXPECT_NEAR(loop->trackTime(), 1.3, 1e-5);
  EXPECT_NEAR(loop->animationTime(), 0.3f, 1e-4);
  EXPECT_NEAR(once->trackTime(), 1.3, 1e-5);
  EXPECT_FLOAT_EQ(once->animationTime(), 0.5f);
  EXPECT_FLOAT_EQ(once->animationEnd(), 0.5f);
  EXPECT_TRUE(once->IsComplete());

  // Per-entry speed: twice as fast counts track time twice as fast.
  TrackEntry* fast = state->SetAnimation(0, "Pair", true);
  fast->timeScale = 2;
  Frames(30);
  EXPECT_NEAR(fast->trackTime(), 1.0, 1e-5);
}

TEST_F(AnimationStateTest, JumpingTheTrackTimeSkipsEventsBeforeIt) {
  // The archer's release starts its animation at 0.575, past the draw's moments.
  TrackEntry* e = state->SetAnimation(0, "Swing", false);
  e->SetTrackTime(0.5);
  Frames(30);
  EXPECT_EQ(Count("Hit"), 0);
  TrackEntry* again = state->SetAnimation(0, "Swing", false);
  again->SetTrackTime(0.2);
  Frames(30);
  EXPECT_EQ(Count("Hit"), 1);
}

TEST_F(AnimationStateTest, QueuedEntryStartsWhenTheCurrentEnds) {
  state->SetAnimation(0, "Chop", false);
  TrackEntry* next = state->AddAnimation(0, "Swing", false);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(state->GetCurrent(0)->next(), next);
  Frames(29);  // 0.483 s: still chopping
  EXPECT_EQ(state->GetCurrent(0)->animationName(), "Chop");
  Frames(2);  // 0.5167 s
  ASSERT_EQ(state->GetCurrent(0), next);
  EXPECT_NEAR(next->trackTime(), 31 * FRAME - 0.5, 1e-5);  // the overshoot carries over
  Frames(60);
  EXPECT_EQ(fired, (std::vector<std::string>{"Hit", "Hit"}));
  EXPECT_EQ(firedAnimations, (std::vector<std::string>{"Chop", "Swing"}));
}

TEST_F(AnimationStateTest, QueuedAfterALoopStartsAtTheEndOfThePassUnderWay) {
  TrackEntry* run = state->SetAnimation(0, "Chop", true);
  Frames(42);  // 0.7 s: in the second pass
  TrackEntry* next = state->AddAnimation(0, "Pair", false);
  EXPECT_NEAR(next->delay, 1.0, 1e-6);
  Frames(17);  // 0.983 s
  EXPECT_EQ(state->GetCurrent(0), run);
  Frames(2);
  EXPECT_EQ(state->GetCurrent(0), next);
}

TEST_F(AnimationStateTest, QueueWithAnExplicitDelay) {
  state->SetAnimation(0, "Pair", true);
  TrackEntry* next = state->AddAnimation(0, "Chop", false, 0.25);
  Frames(14);  // 0.233
  EXPECT_NE(state->GetCurrent(0), next);
  Frames(2);  // 0.267
  EXPECT_EQ(state->GetCurrent(0), next);
}

TEST_F(AnimationStateTest, ChainOfQueuedSwingsPassedInOneUpdateFiresEachHitOnceInOrder) {
  // The chained swing at high speed: three entries start and finish inside one frame.
  TrackEntry* first = state->SetAnimation(0, "Chop", false);
  first->timeScale = 100;
  for (int i = 0; i < 2; ++i) state->AddAnimation(0, "Chop", false)->timeScale = 100;
  state->AddAnimation(0, "Swing", false)->timeScale = 100;
  state->Update(0.2f);  // 20 s of chop-time at the first entry's speed: all of them pass
  EXPECT_EQ(Count("Hit"), 4);
  EXPECT_EQ(firedAnimations, (std::vector<std::string>{"Chop", "Chop", "Chop", "Swing"}));
  EXPECT_EQ(state->GetCurrent(0)->animationName(), "Swing");
}

TEST_F(AnimationStateTest, FadeToEmptyIsLinearOverPointTwoSecondsThenTheTrackIsEmpty) {
  // Track 1 holds the arm up (Raise at its end, +90) over a body that keys nothing.
  TrackEntry* guard = state->SetAnimation(1, "Raise", false);
  guard->SetTrackTime(1);
  EXPECT_FLOAT_EQ(Arm1Rotation(), 0.0f);  // -90 setup + 90
  TrackEntry* fade = state->SetEmptyAnimation(1, AnimationState::DEFAULT_FADE);
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(fade->IsEmptyAnimation());
  EXPECT_EQ(fade->mixingFrom(), guard);
  for (int step = 1; step <= 3; ++step) {
    state->Update(0.05f);
    const float expectedWeight = 1 - 0.25f * step;
    EXPECT_NEAR(guard->Weight(), expectedWeight, 1e-5) << step;
    EXPECT_NEAR(Arm1Rotation(), -90 + 90 * expectedWeight, 1e-3) << step;
  }
  state->Update(0.05f);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
  EXPECT_NEAR(Arm1Rotation(), -90.0f, 1e-4);
}

TEST_F(AnimationStateTest, FadeOnAnEmptyTrackDoesNothing) {
  EXPECT_EQ(state->SetEmptyAnimation(1), nullptr);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
}

TEST_F(AnimationStateTest, ReplacingBlendsOverTheMixDurationFromTheOldPose) {
  TrackEntry* raise = state->SetAnimation(0, "Raise", false);
  raise->SetTrackTime(1);  // arm at 0
  TrackEntry* swing = state->SetAnimation(0, "Swing", false);  // arm at -90 at its start
  swing->mixDuration = 0.1f;
  swing->timeScale = 0;  // hold the target still
  state->Update(0.05f);
  EXPECT_NEAR(swing->MixProgress(), 0.5f, 1e-5);
  EXPECT_NEAR(Arm1Rotation(), -45.0f, 1e-3);
  // The body translate only the old animation keys returns to the setup pose as it blends out.
  EXPECT_NEAR(skeleton->FindBone("body")->pose.y, 1.0f + 0.2f * 0.5f, 1e-4);
  state->Update(0.06f);
  EXPECT_EQ(swing->mixingFrom(), nullptr);
  EXPECT_NEAR(Arm1Rotation(), -90.0f, 1e-4);
}

TEST_F(AnimationStateTest, ZeroMixDurationIsFullWeightAtOnce) {
  TrackEntry* raise = state->SetAnimation(0, "Raise", false);
  raise->SetTrackTime(1);
  state->defaultMix = 0.2f;
  TrackEntry* swing = state->SetAnimation(0, "Swing", false);
  EXPECT_FLOAT_EQ(swing->mixDuration, 0.2f);
  swing->mixDuration = 0;
  EXPECT_NEAR(Arm1Rotation(), -90.0f, 1e-4);
}

TEST_F(AnimationStateTest, OverlayTrackOverridesOnlyTheBonesItKeys) {
  state->SetAnimation(0, "Lean", true);
  TrackEntry* arms = state->SetAnimation(1, "Raise", false);
  arms->SetTrackTime(0.5);
  state->Apply(*skeleton);
  EXPECT_NEAR(skeleton->FindBone("body")->pose.rotation, -30.0f, 1e-4);  // from track 0
  EXPECT_NEAR(skeleton->FindBone("arm1")->pose.rotation, -45.0f, 1e-4);  // from track 1
  state->ClearTrack(1);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
  EXPECT_NEAR(Arm1Rotation(), -90.0f, 1e-4);
}

TEST_F(AnimationStateTest, AttachmentKeysSwitchTheSlot) {
  state->SetAnimation(0, "Flash", false);
  state->Apply(*skeleton);
  EXPECT_EQ(skeleton->FindSlot("hand")->attachmentName, "hand");
  Frames(31);
  state->Apply(*skeleton);
  EXPECT_EQ(skeleton->FindSlot("hand")->attachmentName, "fist");
}

TEST_F(AnimationStateTest, SlotKeyedByAnInterruptedAnimationReturnsToItsSetupAttachment) {
  // A swing cut off while its trail shows must not leave the trail on the next animation.
  state->SetAnimation(0, "Flash", false);
  Frames(40);
  state->Apply(*skeleton);
  ASSERT_EQ(skeleton->FindSlot("hand")->attachmentName, "fist");
  skeleton->SetAttachment("weapon", "axe");  // given by code: stays
  state->SetAnimation(0, "Chop", false);  // no blend in the test rig
  Frames(1);
  state->Apply(*skeleton);
  EXPECT_EQ(skeleton->FindSlot("hand")->attachmentName, "hand");
  EXPECT_EQ(skeleton->FindSlot("weapon")->attachmentName, "axe");
}

TEST_F(AnimationStateTest, ListenerThatReplacesTheAnimationStopsItsRemainingEvents) {
  // A strike that kills: the handler plays a death at once; the swing's later passes in the
  // same update are not delivered, the new entry is left alone.
  TrackEntry* swing = state->SetAnimation(0, "Swing", true);
  swing->timeScale = 10000;
  int hits = 0;
  state->AddEventListener([this, &hits](TrackEntry& entry, const Event& e) {
    if (e.name == "Hit" && ++hits == 3) state->SetAnimation(0, "Pair", false);
  });
  state->Update(FRAME);
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(state->GetCurrent(0)->animationName(), "Pair");
  fired.clear();
  Frames(70);
  EXPECT_EQ(fired, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnimationStateTest, CompletionsAreCountedPerPass) {
  int completions = 0;
  state->AddCompleteListener([&completions](TrackEntry&) { ++completions; });
  state->SetAnimation(0, "Chop", true)->timeScale = 10;
  Frames(59);  // 9.83 s of a 0.5 s loop
  EXPECT_EQ(completions, 19);
}

TEST_F(AnimationStateTest, UnknownAnimationChangesNothing) {
  TrackEntry* e = state->SetAnimation(0, "Chop", true);
  EXPECT_EQ(state->SetAnimation(0, "Nope", true), nullptr);
  EXPECT_EQ(state->AddAnimation(0, "Nope", true), nullptr);
  EXPECT_EQ(state->GetCurrent(0), e);
}

}  // namespace
}  // namespace engine
