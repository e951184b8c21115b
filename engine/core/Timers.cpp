#include "engine/core/Timers.h"

#include <algorithm>

namespace engine {

namespace {
// The heap's order: the front is the earliest due, ties to the timer made first.
bool Later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.id > b.id); }
}  // namespace

Timers::Timers() {
  timers_.reserve(256);
  freeSlots_.reserve(256);
  scaledQueue_.reserve(256);
  unscaledQueue_.reserve(64);
}

Timers::Timer* Timers::Find(uint64_t id) {
  if (id == 0) return nullptr;
  const size_t slot = static_cast<size_t>(id & SLOT_MASK);
  return slot < timers_.size() && timers_[slot].id == id ? &timers_[slot] : nullptr;
}

const Timers::Timer* Timers::Find(uint64_t id) const { return const_cast<Timers*>(this)->Find(id); }

uint64_t Timers::Add(Component* owner, double due, double period, bool unscaled, std::function<void()> action) {
  size_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = timers_.size();
    timers_.emplace_back();
  }
  Timer& t = timers_[slot];
  t.id = (nextSequence_++ << SLOT_BITS) | slot;
  t.owner = owner;
  t.due = due;
  t.period = period > 0 ? std::max(period, 1e-3) : -1;
  t.unscaled = unscaled;
  t.action = std::move(action);
  ++live_;
  Push(t);
  return t.id;
}

void Timers::Push(const Timer& t) {
  auto& queue = t.unscaled ? unscaledQueue_ : scaledQueue_;
  queue.push_back({t.due, t.id});
  std::push_heap(queue.begin(), queue.end(), Later<Due, Due>);
  // Cancelled timers leave their entries behind; past a bound they are swept out at once, so
  // a queue never grows far beyond the timers it holds.
  if (queue.size() > 2 * live_ + 64) Compact(queue);
}

void Timers::Compact(std::vector<Due>& queue) {
  queue.erase(std::remove_if(queue.begin(), queue.end(), [this](const Due& d) { return !Find(d.id); }), queue.end());
  std::make_heap(queue.begin(), queue.end(), Later<Due, Due>);
}

void Timers::Release(size_t slot) {
  timers_[slot].id = 0;
  timers_[slot].owner = nullptr;
  timers_[slot].action = nullptr;
  freeSlots_.push_back(slot);
  --live_;
}

void Timers::Cancel(uint64_t id) {
  if (Find(id)) Release(static_cast<size_t>(id & SLOT_MASK));
}

void Timers::CancelOwner(const Component* owner) {
  for (size_t i = 0; i < timers_.size(); ++i)
    if (timers_[i].id != 0 && timers_[i].owner == owner) Release(i);
}

bool Timers::IsPending(uint64_t id) const { return Find(id) != nullptr; }

const Timers::Due* Timers::Earliest(std::vector<Due>& queue, double now) {
  while (!queue.empty()) {
    const Due& front = queue.front();
    if (Find(front.id)) return front.due <= now ? &front : nullptr;
    std::pop_heap(queue.begin(), queue.end(), Later<Due, Due>);
    queue.pop_back();
  }
  return nullptr;
}

void Timers::Fire(double scaledNow, double unscaledNow) {
  // Fire the earliest due timer, one at a time: an action may add or cancel timers. A bound
  // on the rounds keeps a timer that keeps re-arming itself in the past from hanging a frame.
  for (int round = 0; round < 100000; ++round) {
    const Due* scaled = Earliest(scaledQueue_, scaledNow);
    const Due* unscaled = Earliest(unscaledQueue_, unscaledNow);
    if (!scaled && !unscaled) return;
    const bool fromScaled = scaled && (!unscaled || !Later(*scaled, *unscaled));
    auto& queue = fromScaled ? scaledQueue_ : unscaledQueue_;
    const uint64_t id = queue.front().id;
    std::pop_heap(queue.begin(), queue.end(), Later<Due, Due>);
    queue.pop_back();
    const size_t slot = static_cast<size_t>(id & SLOT_MASK);
    Timer& t = timers_[slot];
    if (t.period > 0) {
      t.due += t.period;
      Push(t);
      // Run the action out of its slot and put it back after: a copy would allocate on every
      // fire for a capture larger than std::function's small buffer. The action may cancel
      // its own timer (then the slot may be reused) and add timers (the vector may move).
      std::function<void()> action = std::move(t.action);
      action();
      if (Timer* again = Find(id)) again->action = std::move(action);
    } else {
      auto action = std::move(t.action);
      Release(slot);
      action();
    }
  }
}

size_t Timers::pendingCount() const { return live_; }

void Timers::Clear() {
  timers_.clear();
  freeSlots_.clear();
  scaledQueue_.clear();
  unscaledQueue_.clear();
  live_ = 0;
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
