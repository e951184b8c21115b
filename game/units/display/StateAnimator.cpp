/*
 * PlayState sets the starting point and OnFrame moves it on by the share of the state's length
 * that each frame covers, until a state that does not loop ends.
 */
#include "game/units/display/StateAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace veloria {

StateAnimator::State StateAnimator::StateOf(const std::string& name) const {
  auto it = states.find(name);
  return it == states.end() ? State{} : it->second;
}

void StateAnimator::PlayState(const std::string& state, float normalizedTime) {
  currentState = state;
  startedAt = normalizedTime;
  normalizedTime_ = std::clamp(normalizedTime, 0.0f, 1.0f);
  playing = true;
  ++plays;
}

void StateAnimator::OnFrame() {
  if (!playing || currentState.empty()) return;
  const State state = StateOf(currentState);
  if (state.length <= 0) {
    // Without a length there is nothing to divide by, so the state jumps to its end.
    normalizedTime_ = 1;
  } else {
    // A 0.5 s frame in a 2 s state adds 0.25.
    normalizedTime_ += engine::Clock::Delta() / state.length;
  }
  if (state.loop) {
    // Keeps only the fraction: 1.25 wraps to 0.25.
    normalizedTime_ -= std::floor(normalizedTime_);
  } else if (normalizedTime_ >= 1) {
    normalizedTime_ = 1;
    playing = false;
  }
}

}  // namespace veloria
