/*
 * Runs a chain of one-shot timers: each firing plays through the virtual PlayNow and then arms the
 * next with a fresh random delay, so the derived class changes only what is played.
 */
#include "game/units/display/AnimationTimeOffset.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/units/display/StateAnimator.h"

namespace veloria {

void AnimationTimeOffset::OnEnable() {
  if (auto* a = GetComponent<StateAnimator>()) a->StopPlayback();
  Arm();
}

void AnimationTimeOffset::Arm() {
  if (timer_) CancelTimer(timer_);
  float delay = constantPeriodToWaitFor + engine::Random::Engine().Value() * randomPeriodToWaitFor;
  timer_ = Invoke(delay, [this] {
    // Already fired, so Arm must not cancel it.
    timer_ = 0;
    // A disabled component ends the chain here; OnEnable starts it again.
    if (!IsActiveAndEnabled()) return;
    PlayNow();
    Arm();
  });
}

void AnimationTimeOffset::PlayNow() {
  if (auto* a = GetComponent<StateAnimator>()) a->PlayState(animation, 0);
}

void AnimationTimeOffsetForAnimations::PlayNow() {
  if (auto* a = GetComponent<StateAnimator>()) a->PlayDefaultClip();
}

}  // namespace veloria
