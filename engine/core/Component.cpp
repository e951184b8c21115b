/*
 * Carries the enabled state of a component and forwards its timers and routines to the world's
 * shared lists, with the component as owner. Everything here reaches the world through object_,
 * which starts as null, so these calls have to wait until the component is attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the world is building, or once the component is destroyed, only the flag changes and no
  // hook runs.
  if (destroyed_ || world().isBuilding()) return;
  if (enabled && object_->activeInHierarchy()) {
    if (!created_) {
      // Set before the call, so enabling again from within OnCreate cannot run OnCreate twice.
      created_ = true;
      OnCreate();
    }
    // Disabling tests live_, so OnDisable is requested only after an OnEnable.
    world().DeliverEnable(*this);
  } else if (!enabled && live_) {
    world().DeliverDisable(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return !destroyed_ && enabled_ && object_->activeInHierarchy(); }

uint64_t Component::Invoke(double seconds, std::function<void()> action, bool unscaled) {
  const Clock& clock = world().clock();
  double now = unscaled ? clock.unscaledTime() : clock.time();
  // The due time is absolute on the chosen clock: 2 seconds asked for at time 10 gives 12. The −1
  // takes the place of a repeat period.
  return world().timers().Add(this, now + seconds, -1, unscaled, std::move(action));
}

uint64_t Component::InvokeRepeating(double first, double period, std::function<void()> action, bool unscaled) {
  const Clock& clock = world().clock();
  double now = unscaled ? clock.unscaledTime() : clock.time();
  return world().timers().Add(this, now + first, period, unscaled, std::move(action));
}

void Component::CancelTimer(uint64_t timerId) { world().timers().Cancel(timerId); }
void Component::CancelTimers() { world().timers().CancelOwner(this); }
bool Component::IsTimerPending(uint64_t timerId) const { return world().timers().IsPending(timerId); }

uint64_t Component::StartRoutine(std::function<bool()> step, bool unscaled) {
  return world().routines().Start(this, std::move(step), unscaled);
}
void Component::StopRoutine(uint64_t routineId) { world().routines().Stop(routineId); }
void Component::StopRoutines() { world().routines().StopOwner(this); }

}  // namespace engine
