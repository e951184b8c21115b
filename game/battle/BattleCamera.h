// The battle's orthographic camera: a scene object (so that the background can ride on it)
// carrying the view the renderer draws through. Game moves it along x only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera2D.h"

namespace veloria {

class BattleCamera : public engine::Component {
 public:
  // Half the view's height in world units: the strip, the statues and some sky.
  static constexpr float HALF_HEIGHT = 4.2f;
  static constexpr float CENTRE_Y = -1.3f;

  engine::Camera2D view;

  BattleCamera() { view.halfHeight = HALF_HEIGHT; }
  void OnCreate() override { Sync(); }
  void OnLateFrame() override { Sync(); }
  // Copies the object's position into the view.
  void Sync() { view.position = object().position().xy(); }
};

}  // namespace veloria
