#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

void Routines::Resume(bool clockStopped) {
  size_t count = routines_.size();  // routines started now run from the next frame
  for (size_t i = 0; i < count; ++i) {
    Routine& r = routines_[i];
    if (r.id == 0) continue;
    if (r.owner && !r.owner->object().activeInHierarchy()) {
      r.id = 0;  // a routine ends when its object goes inactive
      continue;
    }
    if (clockStopped && !r.unscaled) continue;
    uint64_t id = r.id;
    // Run the step out of its slot and put it back after: a copy would allocate every frame
    // for a capture larger than std::function's small buffer. The vector may grow while the
    // step runs (routines started now are appended), so the slot is found again by index.
    std::function<bool()> step = std::move(r.step);
    bool done = step();
    if (done) {
      for (auto& same : routines_)
        if (same.id == id) same.id = 0;
    } else if (i < routines_.size() && routines_[i].id == id) {
      routines_[i].step = std::move(step);
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.id == 0; }),
                  routines_.end());
}

size_t Routines::runningCount() const {
  size_t n = 0;
  for (const auto& r : routines_) n += r.id != 0;
  return n;
}

void Routines::Clear() { routines_.clear(); }

}  // namespace engine
