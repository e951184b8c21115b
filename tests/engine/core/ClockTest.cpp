// Clocks, the fixed physics step, timers and routines.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Tests drive a World through Frame or RunFor and compare what its clock, timers and routines did
// with the game time that passed. StepCounter tallies the physics-step and frame hooks, and also
// serves as the owner for timers and routines, which are started on a component. Callbacks capture
// the test's locals by reference, so each count is read directly after the frames have run. The
// last two tests need no world: they check the seeded generator and the rounding helper.
struct StepCounter : Component {
  int steps = 0, frames = 0;
  void OnPhysicsStep() override { ++steps; }
  void OnFrame() override { ++frames; }
};
}  // namespace

// Sixty frames make one second and 50 steps, so a step is 0.02 s. A frame of 1/60 s is shorter
// than that, so ten of the sixty frames take no step.
TEST(ClockTest, PhysicsStepsAtFiftyHertzWhateverTheFrameRate) {
  World world;
  auto& counter = world.CreateObject("C").AddComponent<StepCounter>();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_EQ(counter.frames, 60);
  EXPECT_NEAR(world.clock().time(), 1.0, 1e-9);
}

TEST(ClockTest, ALongFrameSlowsTheGameInsteadOfSpiralling) {
  World world;
  auto& counter = world.CreateObject("C").AddComponent<StepCounter>();
  world.Frame(0.2);  // 10 steps due, at most 5 taken
  EXPECT_EQ(counter.steps, Clock::MAX_STEPS_PER_FRAME);
}

// Each frame covers 4/60 s of game time, about 3.3 steps, which stays under the cap of 5, so all
// 200 steps of the four seconds are taken.
TEST(ClockTest, SpeedMeansMoreStepsPerFrameNotLongerSteps) {
  World world;
  auto& counter = world.CreateObject("C").AddComponent<StepCounter>();
  world.clock().SetSpeed(4);
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(counter.steps, 200);
  EXPECT_NEAR(world.clock().time(), 4.0, 1e-9);
}

TEST(ClockTest, TimeScaleZeroStopsClockStepsTimersAndRoutinesButNotRealTime) {
  World world;
  SceneObject& o = world.CreateObject("O");
  auto& counter = o.AddComponent<StepCounter>();
  int fired = 0, resumed = 0, realResumed = 0;
  counter.Invoke(0.5, [&] { ++fired; });
  counter.StartRoutine([&] { ++resumed; return false; });
  // The extra true puts this routine on real time, so it resumes in all 120 paused frames.
  counter.StartRoutine([&] { ++realResumed; return false; }, true);
  world.clock().SetTimeScale(0);
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(realResumed, 120);
  EXPECT_NEAR(world.clock().unscaledTime(), 2.0, 1e-9);
  EXPECT_EQ(world.clock().time(), 0);
  world.clock().SetTimeScale(1);
  // The timer still needs its full 0.5 s: the two paused seconds did not count towards it.
  world.RunFor(0.6);
  EXPECT_EQ(fired, 1);
  EXPECT_GT(resumed, 0);
}

// Due times are a 0.1, r 0.2, b 0.3, r 0.4, giving "arbr"; x would have come at 0.25.
TEST(ClockTest, TimersFireInDueOrderRepeatAndCancel) {
  World world;
  auto& c = world.CreateObject("O").AddComponent<StepCounter>();
  std::string order;
  c.Invoke(0.3, [&] { order += "b"; });
  c.Invoke(0.1, [&] { order += "a"; });
  uint64_t repeating = c.InvokeRepeating(0.2, 0.2, [&] { order += "r"; });
  uint64_t cancelled = c.Invoke(0.25, [&] { order += "x"; });
  c.CancelTimer(cancelled);
  world.RunFor(0.5);
  c.CancelTimer(repeating);
  // A repeating timer that outlived its cancel would add more r's here.
  world.RunFor(0.5);
  EXPECT_EQ(order, "arbr");
}

TEST(ClockTest, TimersAndRoutinesDieWithTheirOwner) {
  World world;
  SceneObject& o = world.CreateObject("O");
  auto& c = o.AddComponent<StepCounter>();
  int fired = 0, resumed = 0;
  c.Invoke(0.1, [&] { ++fired; });
  c.StartRoutine([&] { ++resumed; return false; });
  world.DestroyImmediate(o);
  world.RunFor(1);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(resumed, 0);
  // The timer must be removed from the queue, not merely skipped when it falls due.
  EXPECT_EQ(world.timers().pendingCount(), 0u);
}

TEST(ClockTest, RoutineEndsWhenItsObjectGoesInactiveOrItReturnsTrue) {
  World world;
  SceneObject& o = world.CreateObject("O");
  auto& c = o.AddComponent<StepCounter>();
  int n = 0, m = 0;
  c.StartRoutine([&] { return ++n == 3; });
  c.StartRoutine([&] { ++m; return false; });
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(n, 3);
  o.SetActive(false);
  world.Frame(1.0 / 60);
  o.SetActive(true);
  // Taken after reactivation, so the next frame shows that the routine ended for good and was not
  // just paused.
  int before = m;
  world.Frame(1.0 / 60);
  EXPECT_EQ(m, before);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Value();
    EXPECT_EQ(x, b.Value());
    EXPECT_GE(x, 0.0f);
    EXPECT_LE(x, 1.0f);
    differs |= x != c.Value();
    int r = a.Range(3, 7);
    // Drawn and dropped to keep b level with a; without it the next Value calls would differ.
    b.Range(3, 7);
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 7);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(MathTest, RoundHalfEvenSendsTiesToTheEvenNeighbour) {
  struct Case { double in; int out; };
  for (Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}, {228.0, 228},
                 {-200.0, -200}, {93.75, 94}})
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}
