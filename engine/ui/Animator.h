// A small state machine of clips for interface objects and props: named states, triggers and
// bools that move between them, the current state's name (the direct-control buttons are read
// as held while their state is "Pressed"), playback speed, and scaled or real time (menus keep
// animating while the game is paused).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  ClipRef clip;          // none: a state that only has a name
  float speed = 1;
  std::string next;      // a non-looping state moves here when its clip ends ("" stays)
};

struct AnimatorTransition {
  std::string from;      // "" = from any state (never into the state it is already in)
  std::string to;
  std::string trigger;   // fires when this trigger is set (and consumes it) ...
  std::string boolName;  // ... or when this bool has `boolValue`
  bool boolValue = true;
  bool afterEnd = false; // only once the current clip has played to its end
};

class Animator : public Component {
 public:
  bool unscaledTime = false;  // real time: runs while the game is paused
  float speed = 1;
  std::string defaultState;   // entered when the animator is enabled (the first state added if empty)

  AnimatorState& AddState(const std::string& name, ClipRef clip = nullptr, float stateSpeed = 1);
  bool HasState(const std::string& name) const { return states_.count(name) > 0; }
  void AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
  // Shorthand: `trigger` moves from any state to `to`.
  void AddTriggerTransition(const std::string& trigger, const std::string& to, const std::string& from = "");

  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;

  // Enters `state` at `normalisedTime` (0 start, 1 end) and applies its pose at once. An
  // unknown state is logged and ignored.
  void Play(const std::string& state, float normalisedTime = 0);
  // The name of the current state on layer 0 (the only layer).
  const std::string& CurrentStateName(int layer = 0) const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  // Time in the current state as a fraction of its clip (grows past 1 for a looping clip).
  float normalisedTime() const;

  // Advances by `seconds` (already scaled or real as the caller wants); the frame hook calls it.
  void Advance(float seconds);

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Enter(const std::string& state, float normalisedTime);
  void Apply();
  void FireEvents(float from, float to);
  bool CheckTransitions();

  std::map<std::string, AnimatorState> states_;
  std::string firstState_;
  std::vector<AnimatorTransition> transitions_;
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::string current_;
  float time_ = 0;  // seconds in the current state
};

}  // namespace engine
