// Decorations that play their animation now and then rather than in step with each other:
// stop when enabled, then play after constant + random × randomPeriod seconds, again and again.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace veloria {

class AnimationTimeOffset : public engine::Component {
 public:
  std::string animation;  // the animator state
  float randomPeriodToWaitFor = 0;
  float constantPeriodToWaitFor = 0;
  void OnEnable() override;

 protected:
  virtual void PlayNow();
  void Arm();
  uint64_t timer_ = 0;
};

// The same for a clip animation: its default clip after each delay.
class AnimationTimeOffsetForAnimations : public AnimationTimeOffset {
 protected:
  void PlayNow() override;
};

}  // namespace veloria
