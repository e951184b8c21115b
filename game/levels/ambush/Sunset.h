// The sun over an ambush level: it hangs in the sky when the defence starts and sinks to the
// hills as the defence clock runs out, so the player sees how long is left to hold.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Level;

struct Sunset {
  static constexpr float DEFAULT_TIME_FOR_SUN_TO_SET = 145;
  static constexpr float DEFAULT_SUN_SET_POSITION_Y = -1.65f;

  engine::SceneObject* sun = nullptr;
  float timeForSunToSet = DEFAULT_TIME_FOR_SUN_TO_SET;
  float timeElapsed = 0;
  float sunSetPositionY = DEFAULT_SUN_SET_POSITION_Y;
  engine::Vec3 originalSunPosition;

  // After the level's own background: the sun rides with the camera, high over the right side.
  void Create();
  void Destroy();
  // The sun's place for the clock as it stands (clamped at sunset).
  void PlaceSun();
  bool HasSet() const { return timeElapsed > timeForSunToSet; }
};

}  // namespace veloria
