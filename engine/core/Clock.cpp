#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void Clock::BeginFrame(double realSeconds) {
  realSeconds = std::clamp(realSeconds, 0.0, MAX_FRAME_TIME);
  unscaledDeltaTime_ = static_cast<float>(realSeconds);
  unscaledTime_ += realSeconds;
  double scaled = realSeconds * timeScale_ * speed_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
  ++frameCount_;
}

int Clock::TakeDueSteps() {
  // A small epsilon keeps 60 Hz frames from drifting a step late through rounding.
  int due = static_cast<int>((accumulator_ + 1e-9) / PHYSICS_STEP);
  int cap = MAX_STEPS_PER_FRAME * speed_;
  if (due > cap) {
    due = cap;
    accumulator_ = 0;  // drop the backlog: slow down rather than spiral
  } else {
    accumulator_ -= due * PHYSICS_STEP;
    if (accumulator_ < 0) accumulator_ = 0;
  }
  return due;
}

void Clock::BeginPhysicsStep() {
  fixedTime_ += PHYSICS_STEP;
  ++physicsStepCount_;
  inPhysicsStep_ = true;
}

void Clock::EndPhysicsStep() { inPhysicsStep_ = false; }

Clock& Clock::Current() { return World::Current().clock(); }

}  // namespace engine
