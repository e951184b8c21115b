/*
 * Restarts the splash and its lifetime each time the object is enabled.
 */
#include "game/units/display/Blood.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/units/display/StateAnimator.h"

namespace veloria {

void Blood::OnEnable() {
  if (auto* animator = GetComponentInChildren<StateAnimator>()) animator->PlayState("Blood", engine::Random::Engine().Value());
  // A timer left from an earlier enable would switch the reused splash off early.
  if (timer_) CancelTimer(timer_);
  timer_ = Invoke(LIFETIME, [this] { object().SetActive(false); });
}

}  // namespace veloria
