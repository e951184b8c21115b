// Timers ("call this after N seconds", cancel, repeat) and waiting routines (resumed every
// frame until done), each bound to the component that made it and gone with it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;

class Timers {
 public:
  Timers();
  uint64_t Add(Component* owner, double due, double period, bool unscaled, std::function<void()> action);
  void Cancel(uint64_t id);
  void CancelOwner(const Component* owner);
  bool IsPending(uint64_t id) const;
  // Fires every timer due by the given clocks, earliest first (ties in creation order).
  void Fire(double scaledNow, double unscaledNow);
  size_t pendingCount() const;
  void Clear();

 private:
  struct Timer {
    uint64_t id = 0;
    Component* owner = nullptr;
    double due = 0;
    double period = -1;
    bool unscaled = false;
    std::function<void()> action;
  };
  // What a clock's queue holds: a timer by its due time. An entry whose timer was cancelled
  // (its slot no longer holds that id) is skipped when it comes up.
  struct Due {
    double due;
    uint64_t id;
  };
  // An id carries its slot in the low bits and a sequence number above them, so ids still
  // grow in creation order (the tie order) and a timer is found without a search.
  static constexpr int SLOT_BITS = 24;
  static constexpr uint64_t SLOT_MASK = (uint64_t{1} << SLOT_BITS) - 1;
  Timer* Find(uint64_t id);
  const Timer* Find(uint64_t id) const;
  void Release(size_t slot);
  void Push(const Timer& t);
  // The earliest live entry of a queue that is due by `now`, stale entries dropped on the way.
  const Due* Earliest(std::vector<Due>& queue, double now);
  void Compact(std::vector<Due>& queue);

  std::vector<Timer> timers_;  // slots reused
  std::vector<size_t> freeSlots_;
  std::vector<Due> scaledQueue_, unscaledQueue_;  // min-heaps by (due, id)
  size_t live_ = 0;
  uint64_t nextSequence_ = 1;
};

class Routines {
 public:
  uint64_t Start(Component* owner, std::function<bool()> step, bool unscaled);
  void Stop(uint64_t id);
  void StopOwner(const Component* owner);
  // Resumes every routine once; scaled ones wait while the game clock is stopped.
  void Resume(bool clockStopped);
  size_t runningCount() const;
  void Clear();

 private:
  struct Routine {
    uint64_t id = 0;
    Component* owner = nullptr;
    bool unscaled = false;
    std::function<bool()> step;
  };
  std::vector<Routine> routines_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
