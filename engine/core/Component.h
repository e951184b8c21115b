// A component: a piece of behaviour on a scene object, called by the world at fixed moments
// (created, enabled, started, every frame, every physics step, late in the frame, disabled,
// destroyed, after a scene load). Every game class that lives in a scene derives from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class SceneObject;
class World;
class BoxCollider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  World& world() const;
  uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the state in which hooks run.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Shortcuts to the object's look-ups.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Timers bound to this component: gone with it. Seconds on the scaled game clock unless
  // `unscaled`. Returns an id for CancelTimer.
  uint64_t Invoke(double seconds, std::function<void()> action, bool unscaled = false);
  uint64_t InvokeRepeating(double first, double period, std::function<void()> action, bool unscaled = false);
  void CancelTimer(uint64_t timerId);
  void CancelTimers();
  bool IsTimerPending(uint64_t timerId) const;

  // A waiting routine: called every frame until it returns true. Scaled routines pause while
  // the time scale is 0; all routines end when the object goes inactive or is destroyed.
  uint64_t StartRoutine(std::function<bool()> step, bool unscaled = false);
  void StopRoutine(uint64_t routineId);
  void StopRoutines();

  // Hooks, in the order the world calls them.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnSceneLoaded(const std::string& sceneName) {}
  // A sensor on this object first touched `other` (delivered after the physics step).
  virtual void OnTriggerContact(BoxCollider& other) {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  uint64_t id_ = 0;
  size_t orderIndex_ = 0;
  bool enabled_ = true;
  bool created_ = false;   // OnCreate delivered
  bool live_ = false;      // OnEnable delivered and not yet OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  uint8_t passHooks_ = 0;  // the per-frame hooks its class overrides (PassHooks.h)
};

}  // namespace engine
