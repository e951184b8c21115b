/*
 * Tips and sinks statueParent according to age, starting from a reset pose each time the effect is
 * enabled and holding the final pose after fallTime.
 */
#include "game/units/StatueDeath.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace veloria {

void StatueDeath::OnEnable() {
  age = 0;
  if (statueParent) {
    statueParent->SetLocalPosition({0, 0, 0});
    statueParent->SetLocalRotation(0);
  }
}

void StatueDeath::OnFrame() {
  if (!statueParent) return;
  age += engine::Clock::Delta();
  // Slow at first, then faster: a heavy thing falling.
  const float t = std::clamp(fallTime > 0 ? age / fallTime : 1.0f, 0.0f, 1.0f);
  // Halfway through fallTime the tilt is a quarter of fallAngle, 18.75 of 75 degrees.
  const float eased = t * t;
  statueParent->SetLocalRotation(-fallAngle * eased);
  statueParent->SetLocalPosition({0.4f * eased, -sinkDepth * eased, 0});
}

}  // namespace veloria
