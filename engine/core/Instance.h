// Single-instance managers reachable as `instance` (Game::instance, Hud::instance, ...).
// The pointer is set by the manager when the rules say so and cleared automatically when the
// component is destroyed, so a scene change never leaves a pointer to a destroyed object.
#pragma once

namespace engine {

template <class T>
class SingleInstance {
 public:
  static inline T* instance = nullptr;

 protected:
  SingleInstance() = default;
  ~SingleInstance() {
    if (instance && static_cast<const void*>(instance) == self_) instance = nullptr;
  }
  void ClaimInstance(T* self) {
    instance = self;
    self_ = self;
  }
  void ReleaseInstance() {
    if (instance && static_cast<const void*>(instance) == self_) instance = nullptr;
  }

 private:
  const void* self_ = nullptr;
};

}  // namespace engine
