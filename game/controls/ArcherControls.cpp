/*
 * Turns touches or the mouse into running, aiming, drawing and shooting for the selected archer.
 * OnFrame hands the input to TouchFrame or MouseFrame, which aim and draw at once but for the
 * joystick only move the knob and set isTouchingJoystick; OnPhysicsStep later turns that knob
 * position into running. A touch draw spans frames: isABowDraw and startDrawPosition are set when
 * a finger lands in the bow zone, and a frame in which no finger continues the pull lets the shot
 * go. OnStart records the rest positions that the knob and the attack image are later measured
 * from, so it has to run before either moves.
 */
#include "game/controls/ArcherControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ScreenPoints.h"
#include "game/controls/UnitCommands.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Input;
using engine::Vec2;

namespace {

float Degrees(Vec2 v) { return static_cast<float>(std::atan2(v.y, v.x) * 180.0 / M_PI); }

// The sign as the rules take it: 0 counts as positive.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// A zero vector comes back unchanged, which avoids a division by zero; its angle then works out as
// 0.
Vec2 Normalised(Vec2 v) {
  const float length = std::hypot(v.x, v.y);
  return length > 0 ? v * (1 / length) : v;
}

}  // namespace

// The top tenth of the screen is left out. On a 1000 by 500 screen the zone is x above 350 and y
// below 450, and a point exactly on the dividing line belongs to neither zone.
bool ArcherControls::InBowZone(Vec2 screen, int w, int h) {
  return screen.x > SCREEN_DIVIDE_RATIO * static_cast<float>(w) && screen.y < 0.9f * static_cast<float>(h);
}

bool ArcherControls::InArcherJoystickZone(Vec2 screen, int w, int h) {
  return screen.x < SCREEN_DIVIDE_RATIO * static_cast<float>(w) && screen.y < 0.5f * static_cast<float>(h);
}

// On a screen 1000 pixels wide a pull of 100 gives 100 * 5 / 1000 = 0.5, and 200 or more gives 1.
float ArcherControls::PullPower(float pullLength, int screenWidth) {
  return std::clamp(pullLength * 5 / static_cast<float>(screenWidth), 0.0f, 1.0f);
}

// Replaces the base version without calling it, so the joystick's rest position is recorded here
// too.
void ArcherControls::OnStart() {
  if (joystick) joystickOrigin = joystick->localPosition();
  if (attackImage) attackButtonOrigin = attackImage->localPosition();
  SetLineShown(false);
  if (attackImage) attackImage->SetActive(false);
  arrowMouseDown = false;
  started_ = true;
}

void ArcherControls::OnEnable() {
  SetLineShown(false);
  arrowMouseDown = false;
  if (arrowCam) arrowCam->SetActive(false);
}

// Before OnStart has run, attackButtonOrigin holds no recorded position, so started_ keeps the
// image from being moved to it.
void ArcherControls::OnDisable() {
  SetLineShown(false);
  if (attackImage && started_) attackImage->SetLocalPosition(attackButtonOrigin);
}

void ArcherControls::SetLineShown(bool shown) {
  if (pullBackLine) pullBackLine->SetEnabled(shown);
}

void ArcherControls::UpdatePullBack(Vec2 startPosition, Vec2 position) {
  if (pullBackLine) {
    if (!pullBackLine->enabled()) pullBackLine->SetEnabled(true);
    pullBackLine->SetPositionCount(2);
    engine::Vec3 a = ScreenToWorldPoint(startPosition);
    engine::Vec3 b = ScreenToWorldPoint(position);
    pullBackLine->SetPosition(0, {a.x, a.y, -5});
    pullBackLine->SetPosition(1, {b.x, b.y, -5});
  }
  if (attackImage && attackImage->parent()) {
    attackImage->SetActive(true);
    Vec2 local;
    // When the point cannot be converted the image stays where it was. Its depth is taken from the
    // rest position, since the finger gives only x and y.
    if (engine::UiLayout::ScreenToLocal(*attackImage->parent(), position, local))
      attackImage->SetLocalPosition({local.x, local.y, attackButtonOrigin.z});
  }
}

void ArcherControls::OnPhysicsStep() {
  Unit* unit = Controlled();
  if (!unit) return;
  if (arrow) {
    if (arrowCam) arrowCam->SetActive(true);
    // An arrow that has gone inactive is dropped here; the inset camera goes off in the next step,
    // through the other branch.
    if (!arrow->activeInHierarchy()) arrow = nullptr;
  } else {
    if (arrowCam) arrowCam->SetActive(false);
    // Without an arrow a held press is forgotten, so the next arrow is followed only after a new
    // OnPointerDown.
    arrowMouseDown = false;
  }
  if (UnitCommands::HasReleased(*unit) || !unit->IsAttacking(false)) {
    SetLineShown(false);
    if (attackImage) {
      const engine::Vec3 p = attackImage->localPosition();
      // Each step covers a tenth of the remaining way, so an image 100 units off is 90 off after
      // one step and 81 after two.
      attackImage->SetLocalPosition(p + (attackButtonOrigin - p) * 0.1f);
    }
  }
  const float power = unit->runPower;
  if (isTouchingJoystick) {
    const Vec2 offset = JoystickOffset();
    unit->Run(offset.x * power, offset.y * power, true);
  }
  if (Input::touchSupported()) return;
  const Vec2 d = KeyboardDirection();
  unit->Run(d.x * 100 * power, d.y * 100 * power, true);
}

void ArcherControls::OnFrame() {
  if (engine::Clock::Scale() == 0) return;
  Unit* unit = Controlled();
  if (!unit) return;
  if (Input::touchSupported()) {
    TouchFrame(*unit);
  } else {
    MouseFrame(*unit);
  }
}

void ArcherControls::TouchFrame(Unit& unit) {
  isTouchingJoystick = false;
  bool pullContinued = false;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  for (const engine::Touch& touch : Input::touches()) {
    // While an arrow is being followed no touch counts as a bow touch, so the finger holding the
    // inset view cannot start or change a draw.
    const bool bowZone = InBowZone(touch.position, w, h) && !ArrowToFollow();
    if (touch.phase == engine::TouchPhase::BEGAN && bowZone) {
      pullContinued = true;
      isABowDraw = true;
      startDrawPosition = touch.position;
    } else if (isABowDraw && touch.phase != engine::TouchPhase::BEGAN && bowZone) {
      Vec2 pull = touch.position - startDrawPosition;
      const float length = std::hypot(pull.x, pull.y);
      // A pull to the left faces the archer right, as with a real string. Up to MIN_TURN_PULL the
      // old facing stays, so a small tremble does not flip the archer.
      if (length > MIN_TURN_PULL) unit.directionFacing = Sign(-pull.x);
      if (unit.directionFacing == 1) pull = pull * -1.0f;
      const float power = PullPower(length, w);
      // Start (800, 400) and finger (700, 300) give a pull of (-100, -100): the archer faces
      // right, the pull is turned to (100, 100) and the angle is 45. The clamp matters for short
      // pulls that kept the old facing and may point behind the archer.
      const float angle = std::clamp(Degrees(Normalised(pull)), -90.0f, 90.0f);
      UnitCommands::SetTargetAim(unit, unit.directionFacing == 1 ? angle : -angle);
      UnitCommands::DrawBow(unit, power);
      UpdatePullBack(startDrawPosition, touch.position);
      pullContinued = true;
    }
    if (InArcherJoystickZone(touch.position, w, h)) {
      MoveKnobTo(touch.position);
      isTouchingJoystick = true;
    }
  }
  // Lifting the finger and sliding it out of the bow zone both end up here. While an arrow is
  // followed isABowDraw stays set, and the release waits until the following ends.
  if (isABowDraw && !pullContinued) {
    if (!ArrowToFollow()) {
      unit.ReleaseAttack();
      isABowDraw = false;
      UnitCommands::SetTargetAim(unit, 0);
    }
  } else if (!isABowDraw) {
    UnitCommands::SetTargetAim(unit, 0);
  }
}

void ArcherControls::MouseFrame(Unit& unit) {
  // The desktop: a press on the joystick or a button is not a bow draw; the mouse on the
  // joystick zone runs the archer like a finger.
  isTouchingJoystick = false;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const Vec2 mouse = Input::mousePosition();
  // Decided once, at the press, so a drag that starts on the joystick or a button does not become
  // a bow draw when it leaves that area.
  if (Input::GetMouseButtonDown(Input::LEFT_BUTTON))
    mousePressOnUi_ = engine::UiSystem::IsPointerOverUiNow(Input::MOUSE_FINGER_ID) ||
                      InArcherJoystickZone(mouse, w, h);
  if (mousePressOnUi_) {
    if (Input::GetMouseButton(Input::LEFT_BUTTON) && InArcherJoystickZone(mouse, w, h)) {
      MoveKnobTo(mouse);
      isTouchingJoystick = true;
    }
    // The flag is cleared in the first frame without the button held, and the return below keeps
    // that frame from reaching ReleaseAttack.
    if (!Input::GetMouseButton(Input::LEFT_BUTTON)) mousePressOnUi_ = false;
    UnitCommands::SetTargetAim(unit, 0);
    return;
  }
  if (Input::GetMouseButtonUp(Input::LEFT_BUTTON)) {
    unit.ReleaseAttack();
    return;
  }
  if (Input::GetMouseButton(Input::LEFT_BUTTON)) {
    UnitCommands::DrawBowGradually(unit, 1);
    const engine::Vec3 target = ScreenToWorldPoint(mouse);
    Vec2 aim{target.x - unit.x(), target.y - unit.y()};
    unit.directionFacing = Sign(aim.x);
    // Facing left the vector is mirrored and the angle negated again, so up is positive on both
    // sides: a target at (-3, 3) becomes (3, -3), angle -45, aim 45.
    if (unit.directionFacing == -1) aim = aim * -1.0f;
    const float angle = std::clamp(Degrees(Normalised(aim)), -90.0f, 90.0f);
    UnitCommands::SetTargetAim(unit, unit.directionFacing == 1 ? angle : -angle);
    return;
  }
  UnitCommands::SetTargetAim(unit, 0);
}

}  // namespace veloria
