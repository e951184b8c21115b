// The archer's panel: the left part of the screen runs the archer with the joystick, the right
// part is the bow string — pull back to aim and draw, let go to shoot — and an inset view lets
// the camera ride along with the arrow just shot. With a mouse: hold to draw and aim at the
// pointer, release to shoot.
#pragma once

#include "engine/core/Math.h"
#include "game/controls/Controls.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace veloria {

class ArcherControls : public Controls {
 public:
  static constexpr float SCREEN_DIVIDE_RATIO = 0.35f;
  // A shorter pull does not turn the archer (pixels).
  static constexpr float MIN_TURN_PULL = 10;

  engine::LineRenderer* pullBackLine = nullptr;
  engine::SceneObject* attackImage = nullptr;  // follows the finger while pulling
  engine::Vec3 attackButtonOrigin;
  engine::Vec2 startDrawPosition;
  engine::SceneObject* arrowCam = nullptr;
  engine::SceneObject* arrow = nullptr;
  bool arrowMouseDown = false;
  bool isABowDraw = false;

  engine::SceneObject* ArrowToFollow() const { return arrow && arrowMouseDown ? arrow : nullptr; }
  void OnPointerDown() { arrowMouseDown = true; }
  void OnPointerUp() { arrowMouseDown = false; }
  void UpdatePullBack(engine::Vec2 startPosition, engine::Vec2 position);

  // The bow zone and the archer's joystick zone (bottom-left pixels).
  static bool InBowZone(engine::Vec2 screen, int screenWidth, int screenHeight);
  static bool InArcherJoystickZone(engine::Vec2 screen, int screenWidth, int screenHeight);
  // The pull's draw power: full at a fifth of the screen width.
  static float PullPower(float pullLength, int screenWidth);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void TouchFrame(Unit& unit);
  void MouseFrame(Unit& unit);
  void SetLineShown(bool shown);
  // The mouse press began over the interface (the joystick, a button): not a bow draw.
  bool mousePressOnUi_ = false;
};

}  // namespace veloria
