/*
 * Turns real frame times into game time and a number of fixed physics steps. BeginFrame adds to
 * the running times and to an accumulator, TakeDueSteps converts that accumulator into whole
 * steps, and each step is to be run between BeginPhysicsStep and EndPhysicsStep, which switch what
 * time() and deltaTime() return. Snapshot and Restore copy the state out and back, with Valid as
 * the gate.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

void Clock::BeginFrame(double realSeconds) {
  // The limit applies to unscaled time too: after a stall of 3 s both clocks count 0.25 s of real
  // time.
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
  // A frame of 0.25 s at speed 1 has 12 steps due, but 5 run and the rest are forgotten, so
  // fixedTime_ falls behind time_.
  if (due > cap) {
    due = cap;
    accumulator_ = 0;  // drop the backlog: slow down rather than spiral
  } else {
    accumulator_ -= due * PHYSICS_STEP;
    // The epsilon can grant a step slightly early, leaving a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
  }
  return due;
}

void Clock::BeginPhysicsStep() {
  // Time advances before the step runs, so code inside it reads the time at the step's end.
  fixedTime_ += PHYSICS_STEP;
  ++physicsStepCount_;
  inPhysicsStep_ = true;
}

void Clock::EndPhysicsStep() { inPhysicsStep_ = false; }

Clock::State Clock::Snapshot() const {
  State s;
  s.time = time_;
  s.fixedTime = fixedTime_;
  s.accumulator = accumulator_;
  s.unscaledTime = unscaledTime_;
  s.sceneLoadTime = sceneLoadTime_;
  s.deltaTime = deltaTime_;
  s.unscaledDeltaTime = unscaledDeltaTime_;
  s.timeScale = timeScale_;
  s.speed = speed_;
  s.frameCount = frameCount_;
  s.physicsStepCount = physicsStepCount_;
  return s;
}

bool Clock::Valid(const State& s, std::string* why) {
  // Times up to a century of play; counts that a double still holds exactly.
  constexpr double MAX_SECONDS = 100.0 * 365 * 24 * 3600;
  constexpr uint64_t MAX_COUNT = uint64_t{1} << 53;
  auto seconds = [](double v) { return std::isfinite(v) && v >= 0 && v <= MAX_SECONDS; };
  const char* bad = nullptr;
  if (!seconds(s.time)) bad = "time";
  else if (!seconds(s.fixedTime)) bad = "fixedTime";
  else if (!seconds(s.unscaledTime)) bad = "unscaledTime";
  else if (!seconds(s.sceneLoadTime) || s.sceneLoadTime > s.time) bad = "sceneLoadTime";
  else if (!(s.accumulator >= 0 && s.accumulator <= MAX_FRAME_TIME * MAX_SPEED * 100)) bad = "accumulator";
  else if (!(s.deltaTime >= 0 && s.deltaTime <= MAX_FRAME_TIME * MAX_SPEED * 100)) bad = "deltaTime";
  else if (!(s.unscaledDeltaTime >= 0 && s.unscaledDeltaTime <= MAX_FRAME_TIME)) bad = "unscaledDeltaTime";
  else if (!(s.timeScale >= 0 && s.timeScale <= 100)) bad = "timeScale";
  else if (s.speed < 1 || s.speed > MAX_SPEED) bad = "speed";
  else if (s.frameCount > MAX_COUNT) bad = "frameCount";
  else if (s.physicsStepCount > MAX_COUNT) bad = "physicsStepCount";
  if (bad) {
    if (why) *why = std::string("clock field \"") + bad + "\" is out of range";
    return false;
  }
  return true;
}

bool Clock::Restore(const State& s, std::string* why) {
  if (!Valid(s, why)) return false;
  time_ = s.time;
  fixedTime_ = s.fixedTime;
  accumulator_ = s.accumulator;
  unscaledTime_ = s.unscaledTime;
  sceneLoadTime_ = s.sceneLoadTime;
  deltaTime_ = s.deltaTime;
  unscaledDeltaTime_ = s.unscaledDeltaTime;
  timeScale_ = s.timeScale;
  speed_ = s.speed;
  frameCount_ = s.frameCount;
  physicsStepCount_ = s.physicsStepCount;
  // A snapshot does not record whether a step was running, so the clock resumes outside one.
  inPhysicsStep_ = false;
  return true;
}

Clock& Clock::Current() { return World::Current().clock(); }

}  // namespace engine
