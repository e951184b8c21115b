// Repeating timers and routines run their action out of its slot (no copy, so no allocation
// for a large capture) and put it back after; these cases guard the put-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
struct Host : Component {};
}  // namespace

TEST(TimerActionSlot, RepeatingActionWithALargeCaptureKeepsFiring) {
  World world;
  Host& host = world.CreateObject("Host").AddComponent<Host>();
  int fired = 0;
  std::string big = "a capture larger than the small buffer";
  double extra = 2;
  host.InvokeRepeating(0.1, 0.1, [&fired, big, extra] { fired += big.size() > 0 && extra > 0; });
  world.RunFor(1.05);
  EXPECT_EQ(fired, 10);
}

TEST(TimerActionSlot, ARepeatingActionThatCancelsItselfAndArmsANewTimerLosesNeither) {
  World world;
  Host& host = world.CreateObject("Host").AddComponent<Host>();
  std::vector<std::string> log;
  uint64_t self = 0;
  self = host.InvokeRepeating(0.1, 0.1, [&] {
    log.push_back("repeat");
    host.CancelTimer(self);
    // The freed slot is taken by the new timer while the old action is still running.
    host.Invoke(0.05, [&log] { log.push_back("next"); });
  });
  world.RunFor(1);
  EXPECT_EQ(log, (std::vector<std::string>{"repeat", "next"}));
  EXPECT_EQ(world.timers().pendingCount(), 0u);
}

TEST(TimerActionSlot, RoutinesKeepRunningWhenARoutineStartsAnotherDuringItsStep) {
  World world;
  Host& host = world.CreateObject("Host").AddComponent<Host>();
  int outer = 0, inner = 0;
  std::string big = "a capture larger than the small buffer";
  host.StartRoutine([&, big] {
    ++outer;
    // Enough new routines to make the list grow while this step runs.
    if (outer == 1)
      for (int i = 0; i < 64; ++i) host.StartRoutine([&inner, n = 0]() mutable {
          ++inner;
          return ++n >= 3;
        });
    return outer >= 5 && !big.empty();
  });
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(outer, 5);
  EXPECT_EQ(inner, 64 * 3);  // each new routine ran its three steps, its state kept between them
}
