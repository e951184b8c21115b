/*
 * Scales the object along half a sine wave, by default up to 1.35 after 0.2 s, and ends on exactly
 * 1.
 */
#include "game/screens/campaign/PopEffect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace veloria {

void PopEffect::OnFrame() {
  if (t_ < 0) return;
  t_ += world().clock().unscaledDeltaTime();
  float scale = 1;
  if (t_ >= DURATION) {
    t_ = -1;
  } else {
    scale = 1 + strength * std::sin(3.14159265f * t_ / DURATION);
  }
  object().SetLocalScale({scale, scale, 1});
}

}  // namespace veloria
