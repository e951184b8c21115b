// The battle's input hub: tells a tap on the battlefield from a swipe, selects the nearest own
// soldier for direct control, keeps the camera on the controlled soldier (or its arrow), moves
// the two selection stars and releases the soldier when it dies or the battle is decided. The
// development keys (enemy builds, free gold, instant win) act only in a --debug run.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"

namespace engine {
class SceneObject;
struct PointerEventData;
}  // namespace engine

namespace veloria {

class Team;
class Unit;

class UserInterface : public engine::Component, public engine::SingleInstance<UserInterface> {
 public:
  // The rules' numbers.
  static constexpr float TAP_RADIUS = 2.0f;         // world units from a soldier
  static constexpr float SWIPE_SPEED = 5.0f;        // world units per second
  static constexpr float DOUBLE_TAP_SECONDS = 0.6f;

  // Set by the app from --debug: the keyboard development commands act only then.
  static inline bool debugCommandsEnabled = false;

  bool isUnitSelectionEnabled = true;
  bool isCameraMovementEnabled = true;
  bool isNonUiTouch = false;
  bool isScreenMoveSwipe = false;
  float lastTapTime = 0;
  bool debugKeyDown = false;
  bool isJoystickTouch = false;

  Unit* UnitSelected() const { return unitSelected_; }
  void SetUnitSelected(Unit* unit);
  void DeselectUnit() { SetUnitSelected(nullptr); }

  void PointerUpOnScrollView();
  void PointerUpOnScrollView(const engine::PointerEventData&) { PointerUpOnScrollView(); }
  void CheckForTouchOnUnit();
  static bool WasJustADamnedButton(const engine::Touch& touch);
  void UpdateStar(engine::SceneObject* star, Team* team);

  void UnitNotSelectedControlUpdates();
  void UnitSelectedControlUpdates();
  void UnitNotSelectedControlFixedUpdates() { DebugControls(); }
  void DebugControls();
  void UpdateCamera();

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  Unit* unitSelected_ = nullptr;
  std::function<bool()> previousHasControlHub_;
  std::function<Unit*()> previousUnitUnderControl_;
  std::function<void(Unit&, engine::SceneObject&)> previousProjectileShot_;
  bool hooksInstalled_ = false;
};

}  // namespace veloria
