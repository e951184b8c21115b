// A small state player for effects and decorations: named states of a length in seconds that
// play forward on the game clock from a chosen point, once or in a loop. The small display
// components start and stop it (Blood, AnimationTimeOffset); looks such as the blood splash
// draw themselves from where the current state has got to.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace veloria {

class StateAnimator : public engine::Component {
 public:
  struct State {
    float length = 1;  // seconds
    bool loop = false;
  };
  // States by name; one not listed plays for a second, once.
  std::map<std::string, State> states;
  std::string defaultClip = "Default";

  // Plays `state` from `normalizedTime` (0 = its start, 1 = its end).
  virtual void PlayState(const std::string& state, float normalizedTime);
  // Holds the state where it is.
  virtual void StopPlayback() { playing = false; }
  // The clip-based animation: its default clip from the start.
  virtual void PlayDefaultClip() { PlayState(defaultClip, 0); }

  // How far the current state has got: 0 at its start, 1 at its end (a looping state wraps).
  float NormalizedTime() const { return normalizedTime_; }
  // A state that does not loop has played to its end.
  bool Finished() const { return !currentState.empty() && !StateOf(currentState).loop && normalizedTime_ >= 1; }

  void OnFrame() override;

  std::string currentState;
  float startedAt = 0;  // the normalised time the current state was started from
  bool playing = false;
  int plays = 0;

 private:
  State StateOf(const std::string& name) const;
  float normalizedTime_ = 0;
};

}  // namespace veloria
