// What the small display components ask of a frame animator or a clip animation on their
// object: play a named state from a point, stop, play the default clip. The UI toolkit's
// animator implements it; effects without one simply record what was asked.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace veloria {

class StateAnimator : public engine::Component {
 public:
  // Plays `state` from `normalizedTime` (0 = its start, 1 = its end).
  virtual void PlayState(const std::string& state, float normalizedTime) {
    currentState = state;
    startedAt = normalizedTime;
    playing = true;
    ++plays;
  }
  virtual void StopPlayback() { playing = false; }
  // The clip-based animation: its default clip from the start.
  virtual void PlayDefaultClip() { PlayState(defaultClip, 0); }

  std::string defaultClip = "Default";
  std::string currentState;
  float startedAt = 0;
  bool playing = false;
  int plays = 0;
};

}  // namespace veloria
