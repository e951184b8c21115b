/*
 * Restarts the animator's current state at a random point once on start; StopPlayback must come
 * after PlayState to hold that frame.
 */
#include "game/units/GotoRandomAndStop.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/units/display/StateAnimator.h"

namespace veloria {

void GotoRandomAndStop::OnStart() {
  auto* animator = GetComponent<StateAnimator>();
  if (!animator) return;
  animator->PlayState(animator->currentState, engine::Random::Engine().Value());
  animator->StopPlayback();  // held where it landed (playback speed 0)
}

}  // namespace veloria
