// Animator states, transitions and the application of clips to objects.
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Runs a state machine whose current state plays a clip on the component's object. Each frame goes
// through Advance, which takes at most one listed transition, moves time_ by the scaled step,
// fires the events passed, follows a finished state's `next` and poses the object last. Enter is
// the one place that sets current_, and it resets time_ with it; Play adds a check of the name and
// an immediate pose. Event actions may call Play, so the current state can change while events are
// firing.
AnimatorState& Animator::AddState(const std::string& name, ClipRef clip, float stateSpeed) {
  if (firstState_.empty()) firstState_ = name;
  AnimatorState& s = states_[name];
  s.name = name;
  s.clip = std::move(clip);
  s.speed = stateSpeed;
  return s;
}

void Animator::AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.trigger = trigger;
  transitions_.push_back(std::move(t));
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::normalisedTime() const {
  auto it = states_.find(current_);
  // Without a clip, or with one of length 0, a state counts as ended once any time has passed, so
  // an afterEnd transition can leave it on the next Advance.
  if (it == states_.end() || !it->second.clip || it->second.clip->length <= 0) return time_ > 0 ? 1.0f : 0.0f;
  return time_ / it->second.clip->length;
}

void Animator::Play(const std::string& state, float normalisedTime) {
  if (!HasState(state)) {
    Log::Warning("animator on \"" + object().Path() + "\" has no state \"" + state + "\"");
    return;
  }
  Enter(state, normalisedTime);
  Apply();
}

void Animator::Enter(const std::string& state, float normalisedTime) {
  current_ = state;
  const AnimatorState& s = states_.at(state);
  const float length = s.clip ? s.clip->length : 0;
  time_ = Clamp01(normalisedTime) * length;
  // The lower bound of -1 lets events at time 0 fire. A start part-way, such as 0.5 of a 2-second
  // clip, sets time_ to 1 and fires none of the events before it.
  if (normalisedTime <= 0 && s.clip) FireEvents(-1, 0);
}

void Animator::OnEnable() {
  // Re-enabling starts the default state from nothing, the way menus pop in again.
  const std::string& start = !defaultState.empty() ? defaultState : firstState_;
  if (!start.empty() && HasState(start)) Play(start, 0);
}

void Animator::OnFrame() {
  const Clock& clock = world().clock();
  Advance(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

bool Animator::CheckTransitions() {
  for (const auto& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    // Skipped before the trigger is consumed, so a trigger leading to the current state stays set
    // and can still fire after a change of state.
    if (t.from.empty() && t.to == current_) continue;
    if (t.afterEnd && normalisedTime() < 1) continue;
    if (!t.trigger.empty()) {
      if (!triggers_.count(t.trigger)) continue;
      triggers_.erase(t.trigger);
    } else if (!t.boolName.empty()) {
      if (GetBool(t.boolName) != t.boolValue) continue;
    } else if (!t.afterEnd) {
      continue;  // a transition with no condition at all would fire every frame
    }
    if (!HasState(t.to)) {
      Log::Warning("animator on \"" + object().Path() + "\" has no state \"" + t.to + "\"");
      continue;
    }
    Enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::Advance(float seconds) {
  if (current_.empty()) {
    const std::string& start = !defaultState.empty() ? defaultState : firstState_;
    if (start.empty()) return;
    Enter(start, 0);
  }
  CheckTransitions();
  const AnimatorState& s = states_.at(current_);
  const float dt = seconds * speed * s.speed;
  const float length = s.clip ? s.clip->length : 0;
  const float before = time_;
  time_ += dt;
  if (s.clip) {
    if (s.clip->loop && length > 0) {
      // Events of every lap passed this frame, then the time wraps into the clip.
      float from = before;
      // With length 1, a step from 0.8 to 2.3 fires (0.8, 1], then (-1, 1], and leaves time_ at
      // 0.3 for the last call below. The cap bounds the work when a step spans very many laps;
      // fmod then drops the rest without their events.
      for (int laps = 0; time_ >= length && laps < 64; ++laps) {
        FireEvents(from, length);
        time_ -= length;
        from = -1;  // the next lap includes events at time 0
      }
      if (time_ >= length) time_ = std::fmod(time_, length);
      FireEvents(from, time_);
    } else {
      // Past the end the upper bound stays at the length, below `before`, so the span is empty and
      // the last events do not repeat.
      FireEvents(before, std::fmin(time_, length));
    }
  }
  if (!s.next.empty() && time_ >= length && (!s.clip || !s.clip->loop)) {
    const std::string next = s.next;
    // The ending clip's last pose is written first, so whatever the next clip does not animate
    // keeps its final value.
    Apply();
    if (HasState(next)) Enter(next, 0);
  }
  Apply();
}

void Animator::FireEvents(float from, float to) {
  const AnimatorState& s = states_.at(current_);
  if (!s.clip) return;
  const std::string state = current_;
  // An event that changes the state ends this state's events.
  s.clip->FireEvents(from, to, [this, &state] { return current_ == state; });
}

void Animator::Apply() {
  auto it = states_.find(current_);
  if (it == states_.end() || !it->second.clip) return;
  it->second.clip->Apply(object(), time_);
}

}  // namespace engine
