// Key easing: a wind-up that eases out, a snap that eases in, a held (stepped) key.
#include <gtest/gtest.h>

#include "TestRig.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Curve.h"

namespace engine {
namespace {

// Each ease is pinned at 0 and 1, sampled at one telling point, then swept in hundredths to show
// it never falls.
TEST(Curve, EasesKeepTheirShapeAndEnds) {
  struct Case { const char* name; Curve curve; float at, low, high; };
  const Case cases[] = {
      {"linear", Curve::Linear(), 0.3f, 0.3f, 0.3f},
      {"stepped holds", Curve::Stepped(), 0.99f, 0, 0},
      {"easeIn starts slow", Curve::EaseIn(), 0.25f, 0.05f, 0.15f},
      {"easeOut starts fast", Curve::EaseOut(), 0.25f, 0.3f, 0.5f},
      {"easeInOut is symmetric", Curve::EaseInOut(), 0.5f, 0.499f, 0.501f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.curve.Evaluate(1), 1);
    const float v = c.curve.Evaluate(c.at);
    // The slack absorbs float rounding where low equals high: linear at 0.3 may land anywhere from
    // 0.2999 to 0.3001.
    EXPECT_GE(v, c.low - 1e-4f);
    EXPECT_LE(v, c.high + 1e-4f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      const float now = c.curve.Evaluate(i / 100.0f);
      EXPECT_GE(now, previous - 1e-5f) << i;  // never runs backwards
      previous = now;
    }
  }
}

TEST(Curve, SteppedKeyHoldsItsValueUntilTheNext) {
  BoneTimeline tl;
  // A key's curve shapes the stretch up to the next key, so Stepped on the first holds 10 through
  // 0.999 and 50 appears exactly at 1. Times outside the keys, -1 and 2, take the nearest key's
  // value.
  tl.keys = {{0, {10, 0}, Curve::Stepped()}, {1, {50, 0}, Curve::Linear()}};
  EXPECT_FLOAT_EQ(tl.ValueAt(0.5f).x, 10);
  EXPECT_FLOAT_EQ(tl.ValueAt(0.999f).x, 10);
  EXPECT_FLOAT_EQ(tl.ValueAt(1).x, 50);
  EXPECT_FLOAT_EQ(tl.ValueAt(-1).x, 10);
  EXPECT_FLOAT_EQ(tl.ValueAt(2).x, 50);
}

}  // namespace
}  // namespace engine
