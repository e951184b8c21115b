// What the guided levels (the tutorial, the ambush) do with the battle HUD and the player's
// selection: find a button's place for the arrow, lock and unlock buttons, take or let go of a
// soldier, and let the game slow to a stop while a lesson waits. Every call is safe without a
// HUD (the headless runner has none), where it only does what touches the battle itself.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
class Selectable;
}  // namespace engine

namespace veloria {

class Hud;

namespace lesson {

Hud* TheHud();
// The world point under the middle of an interface object (for the arrow); false without one.
bool CentreOf(const engine::SceneObject* uiObject, engine::Vec3& out);
// The arrow at an interface object or a world point.
void PointAt(const engine::SceneObject* uiObject, float distance, float timeToLive);
void PointAt(engine::Vec3 world, float distance, float timeToLive);
// The build button of a type (the HUD's fixed order); none without a HUD.
engine::SceneObject* BuildButton(Unit::Type type);
void SetInteractable(engine::Selectable* control, bool interactable);
void SetShown(engine::SceneObject* object, bool shown);
// The skip button of a lesson the player has seen before: every button under it runs `skip`.
void BindSkipButton(const std::function<void()>& skip);
void SetSkipButtonShown(bool shown);

// The soldier under the player's direct control, and taking or releasing one.
Unit* Selected();
void Select(Unit* unit);

// One frame of the game's clock easing to a stop (a tenth of the way each frame).
void EaseTimeToZero();
void ResumeTime();

}  // namespace lesson
}  // namespace veloria
