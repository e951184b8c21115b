// The clocks every rule reads: scaled game time (stopped by a time scale of 0), unscaled real
// time, time since the scene loaded, and the fixed 50 Hz physics step.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Clock {
 public:
  static constexpr double PHYSICS_STEP = 0.02;  // 50 Hz
  static constexpr int MAX_STEPS_PER_FRAME = 5;  // beyond this a slow machine slows the game down
  static constexpr double MAX_FRAME_TIME = 0.25;

  // Scaled game seconds since start. Inside a physics step this is the step's own time.
  double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }
  // Scaled seconds of this frame; inside a physics step, the fixed step.
  float deltaTime() const { return inPhysicsStep_ ? static_cast<float>(PHYSICS_STEP) : deltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double timeSinceSceneLoad() const { return time() - sceneLoadTime_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Game speed for the desktop speed control: more physics steps per frame, never a bigger step.
  int speed() const { return speed_; }
  void SetSpeed(int speed) { speed_ = speed < 1 ? 1 : speed; }

  uint64_t frameCount() const { return frameCount_; }
  uint64_t physicsStepCount() const { return physicsStepCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Driven by World.
  void BeginFrame(double realSeconds);
  // How many physics steps are due this frame (consumes the accumulator).
  int TakeDueSteps();
  void BeginPhysicsStep();
  void EndPhysicsStep();
  void MarkSceneLoaded() { sceneLoadTime_ = time_; }

  // Everything a battle's start depends on, by name, for a replay file. Restore checks every
  // field's range (a file may be crafted) and changes nothing when one is out.
  struct State {
    double time = 0, fixedTime = 0, accumulator = 0, unscaledTime = 0, sceneLoadTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int speed = 1;
    uint64_t frameCount = 0, physicsStepCount = 0;
  };
  static constexpr int MAX_SPEED = 16;
  State Snapshot() const;
  static bool Valid(const State& state, std::string* why);
  bool Restore(const State& state, std::string* why);

  // Shortcuts to the current world's clock.
  static Clock& Current();
  static double Now() { return Current().time(); }
  static float Delta() { return Current().deltaTime(); }
  static double Real() { return Current().unscaledTime(); }
  static float RealDelta() { return Current().unscaledDeltaTime(); }
  static double SinceSceneLoad() { return Current().timeSinceSceneLoad(); }
  static float Scale() { return Current().timeScale(); }
  static void SetScale(float scale) { Current().SetTimeScale(scale); }

 private:
  double time_ = 0;
  float deltaTime_ = 0;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  double unscaledTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double sceneLoadTime_ = 0;
  float timeScale_ = 1;
  int speed_ = 1;
  uint64_t frameCount_ = 0;
  uint64_t physicsStepCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
