// Timers kept in due order: whatever the mix of adds, cancels, repeats and the two clocks, they
// fire exactly as a plain "earliest due, then first made" choice over all pending timers would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Timers.h"

using namespace engine;

namespace {

// The order the timers must keep, worked out the slow way: every pending timer looked at.
struct Reference {
  struct T {
    int name;
    double due, period;
    bool unscaled;
    bool live = true;
  };
  std::vector<T> timers;
  std::vector<int> Fire(double scaledNow, double unscaledNow) {
    std::vector<int> fired;
    for (;;) {
      T* best = nullptr;
      for (T& t : timers) {
        if (!t.live || t.due > (t.unscaled ? unscaledNow : scaledNow)) continue;
        if (!best || t.due < best->due) best = &t;  // ties: the earlier made, first in the list
      }
      if (!best) return fired;
      fired.push_back(best->name);
      if (best->period > 0) best->due += best->period;
      else best->live = false;
    }
  }
};

TEST(TimerQueueTest, RandomChurnFiresInTheSameOrderAsAFullSearch) {
  Random random(5);
  Timers timers;
  Reference reference;
  std::vector<uint64_t> ids;
  std::vector<int> fired;
  double scaled = 0, unscaled = 0;
  for (int step = 0; step < 400; ++step) {
    for (int k = 0; k < 6; ++k) {
      const int name = static_cast<int>(reference.timers.size());
      // Due times on a coarse grid, so that many timers tie.
      const double due = scaled + 0.05 * static_cast<int>(random.Range(0.0f, 8.0f));
      const double period = random.Value() < 0.2f ? 0.05 * (1 + static_cast<int>(random.Range(0.0f, 3.0f))) : -1;
      const bool onUnscaled = random.Value() < 0.3f;
      const double at = onUnscaled ? unscaled + (due - scaled) : due;
      ids.push_back(timers.Add(nullptr, at, period, onUnscaled, [&fired, name] { fired.push_back(name); }));
      reference.timers.push_back({name, at, period, onUnscaled});
    }
    for (int k = 0; k < 3; ++k) {  // cancel a few, pending or long gone
      const size_t victim = static_cast<size_t>(random.Range(0.0f, static_cast<float>(ids.size()) - 0.01f));
      EXPECT_EQ(timers.IsPending(ids[victim]), reference.timers[victim].live);
      timers.Cancel(ids[victim]);
      reference.timers[victim].live = false;
    }
    scaled += 0.05;
    unscaled += step % 3 == 0 ? 0.0 : 0.075;  // the clocks drift apart (a paused game)
    fired.clear();
    timers.Fire(scaled, unscaled);
    ASSERT_EQ(fired, reference.Fire(scaled, unscaled)) << "step " << step;
    const auto live = std::count_if(reference.timers.begin(), reference.timers.end(), [](auto& t) { return t.live; });
    ASSERT_EQ(timers.pendingCount(), static_cast<size_t>(live));
  }
}

TEST(TimerQueueTest, AnActionMayCancelATimerDueInTheSameFrameAndAddOneThatIsDueAlready) {
  Timers timers;
  std::string order;
  uint64_t second = 0;
  timers.Add(nullptr, 0.1, -1, false, [&] {
    order += "a";
    timers.Cancel(second);
    timers.Add(nullptr, 0.0, -1, false, [&] { order += "c"; });  // already due: fires in this frame
  });
  second = timers.Add(nullptr, 0.2, -1, false, [&] { order += "b"; });
  timers.Add(nullptr, 0.3, -1, false, [&] { order += "d"; });
  timers.Fire(1, 1);
  EXPECT_EQ(order, "acd");
  EXPECT_FALSE(timers.IsPending(second));
  EXPECT_EQ(timers.pendingCount(), 0u);
}

}  // namespace
