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
  std::vector<Timer> timers_;  // unordered; slots reused
  std::vector<size_t> freeSlots_;
  uint64_t nextId_ = 1;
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
