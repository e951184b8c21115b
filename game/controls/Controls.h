// A direct-control panel: the on-screen joystick in the lower left that runs the controlled
// soldier, the primary and secondary buttons (strike, guard, cast, dig), the quarter-circle
// motion that with the primary button held starts the sword's jump or the spear throw, and the
// keyboard path (W A S D to run, Space, Q and F). The HUD shows one panel per soldier type.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace veloria {

class Unit;

class Controls : public engine::Component {
 public:
  // The knob never leaves a circle of this radius (local units) around its rest position.
  static constexpr float JOYSTICK_LIMIT = 75;
  // A quarter-circle counts when its first reading is younger than this.
  static constexpr float FIRE_BALL_WINDOW = 0.7f;
  static constexpr float SECTOR_HALF_WIDTH = 15;  // degrees

  engine::SceneObject* joystick = nullptr;    // the knob
  engine::Button* attackButton = nullptr;     // primary
  engine::Button* blockButton = nullptr;      // secondary
  engine::Vec3 joystickOrigin;
  bool primaryButtonIsDown = false, secondaryButtonIsDown = false;
  engine::Image* primaryCooldown = nullptr;
  engine::Image* secondaryCooldown = nullptr;
  float lastJoystickDownRightTime = 0, lastJoystickRightTime = 0;
  float lastJoystickDownLeftTime = 0, lastJoystickLeftTime = 0;
  bool isTouchingJoystick = false;

  bool IsFireBall();
  void DetectJoystickPositions(engine::Vec2 dir);
  // Whether a screen point (bottom-left pixels) is in the joystick's zone: the lower-left
  // quarter, measured with integer halving of the screen size.
  static bool InJoystickZone(engine::Vec2 screen, int screenWidth, int screenHeight);
  // Moves the knob under the finger (at most JOYSTICK_LIMIT from its rest); returns the
  // unclamped offset from the rest position in local units.
  engine::Vec2 MoveKnobTo(engine::Vec2 screen);

  void OnStart() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 protected:
  // The soldier under control when it is alive, else none.
  static Unit* Controlled();
  // Reads the two held states (swapped for a miner).
  void ReadButtons(Unit& unit);
  void SecondaryAction(Unit& unit);
  // The keyboard's run direction, normalised (D, A, W, S; later keys win).
  static engine::Vec2 KeyboardDirection();
  // The knob's offset from its rest, clamped to length 1.
  engine::Vec2 JoystickOffset() const;
  bool started_ = false;
};

}  // namespace veloria
