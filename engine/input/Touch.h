// One finger on the screen as the rules see it: its id, where it is, how far it moved this frame
// and its phase. Positions are pixels with the origin at the bottom left of the screen, y up, the
// way the rules measure zones ("y < screen height / 2" is the lower half).
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::BEGAN;
  Vec2 position;       // pixels, bottom-left origin
  Vec2 deltaPosition;  // movement since the previous frame
  float deltaTime = 0; // seconds since the touch last changed
};

}  // namespace engine
