// A list of actions a widget calls when something happens (a click, a new value, a drag).
// Listeners can be added one by one or all replaced at once ("replace its button's click
// actions"); a listener may change the list while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Every earlier listener is dropped.
  void SetListener(Listener listener) {
    listeners_.clear();
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> snapshot = listeners_;
    for (const auto& l : snapshot)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
