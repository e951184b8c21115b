#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

Timers::Timers() { timers_.reserve(256); freeSlots_.reserve(256); }

uint64_t Timers::Add(Component* owner, double due, double period, bool unscaled, std::function<void()> action) {
  Timer t;
  t.id = nextId_++;
  t.owner = owner;
  t.due = due;
  t.period = period > 0 ? std::max(period, 1e-3) : -1;
  t.unscaled = unscaled;
  t.action = std::move(action);
  if (!freeSlots_.empty()) {
    size_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    timers_[slot] = std::move(t);
    return timers_[slot].id;
  }
  timers_.push_back(std::move(t));
  return timers_.back().id;
}

void Timers::Cancel(uint64_t id) {
  if (id == 0) return;
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].id == id) {
      timers_[i].id = 0;
      timers_[i].action = nullptr;
      freeSlots_.push_back(i);
      return;
    }
  }
}

void Timers::CancelOwner(const Component* owner) {
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].id != 0 && timers_[i].owner == owner) {
      timers_[i].id = 0;
      timers_[i].action = nullptr;
      freeSlots_.push_back(i);
    }
  }
}

bool Timers::IsPending(uint64_t id) const {
  if (id == 0) return false;
  for (const auto& t : timers_)
    if (t.id == id) return true;
  return false;
}

void Timers::Fire(double scaledNow, double unscaledNow) {
  // Fire the earliest due timer, one at a time: an action may add or cancel timers. A bound
  // on the rounds keeps a timer that keeps re-arming itself in the past from hanging a frame.
  for (int round = 0; round < 100000; ++round) {
    size_t best = timers_.size();
    for (size_t i = 0; i < timers_.size(); ++i) {
      const Timer& t = timers_[i];
      if (t.id == 0 || t.due > (t.unscaled ? unscaledNow : scaledNow)) continue;
      if (best == timers_.size() || t.due < timers_[best].due ||
          (t.due == timers_[best].due && t.id < timers_[best].id))
        best = i;
    }
    if (best == timers_.size()) return;
    Timer& t = timers_[best];
    uint64_t id = t.id;
    if (t.period > 0) {
      t.due += t.period;
      // Run the action out of its slot and put it back after: a copy would allocate on every
      // fire for a capture larger than std::function's small buffer. The action may cancel
      // its own timer (then the slot may be reused) and add timers (the vector may move).
      std::function<void()> action = std::move(t.action);
      action();
      if (best < timers_.size() && timers_[best].id == id) timers_[best].action = std::move(action);
    } else {
      auto action = std::move(t.action);
      t.id = 0;
      t.action = nullptr;
      freeSlots_.push_back(best);
      action();
    }
  }
}

size_t Timers::pendingCount() const {
  size_t n = 0;
  for (const auto& t : timers_) n += t.id != 0;
  return n;
}

void Timers::Clear() {
  timers_.clear();
  freeSlots_.clear();
}

uint64_t Routines::Start(Component* owner, std::function<bool()> step, bool unscaled) {
  Routine r;
  r.id = nextId_++;
  r.owner = owner;
  r.unscaled = unscaled;
  r.step = std::move(step);
  routines_.push_back(std::move(r));
  return routines_.back().id;
}

void Routines::Stop(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id) r.id = 0;
}

void Routines::StopOwner(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner) r.id = 0;
}

}  // namespace engine
