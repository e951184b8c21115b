// The few things a unit asks of systems outside the battle: the control hub and the unit under
// direct control, the level's end-of-battle wishes, achievements, analytics, stuck arrows.
// Each is a replaceable function: their owners plug in the real one, tests plug in recorders,
// and the defaults keep a unit working on its own. Sounds go through the battle's SoundHooks.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class Unit;

struct UnitServices {
  // Whether the battle's control hub (UserInterface.instance) exists; units do no per-frame work
  // and little physics-step work without it.
  std::function<bool()> hasControlHub;
  // UserInterface.instance.UnitSelected: the soldier under the player's direct control, or none.
  // Default: the friendly team's `unitSelected`.
  std::function<Unit*()> unitUnderControl;
  // Level.ShouldRunHome / ShouldUnitCheer / ShouldUnitStandStill. Default: the level's answer when
  // a level exists, else false.
  std::function<bool(Unit&)> shouldRunHome;
  std::function<bool(Unit&)> shouldUnitCheer;
  std::function<bool(Unit&)> shouldUnitStandStill;
  // Level.ShowTutorialMessage(term) then DelayedHideTutorialMessage().
  std::function<void(const std::string& term)> showTipForFourSeconds;
  // AchievementsData.Unlock(name).
  std::function<void(const std::string& achievement)> unlockAchievement;
  // Analytics (KerolanAnalytics: the debug log with --debug): event id and value.
  std::function<void(const std::string& event, int value)> analyticsEvent;
  // Arrow.SetInActive on every arrow stuck in the unit.
  std::function<void(Unit&)> removeAllArrows;
  // The camera position (sounds "at the camera").
  std::function<engine::Vec3()> cameraPosition;
  // Ai.IsBeingUserControlledByPro's level test: the level is a tournament whose personality
  // steers units with the PRO skill.
  std::function<bool()> isProPersonalityTournament;
  // Level.goldDistrubtionType == GOLD_RUSH.
  std::function<bool()> isGoldRush;
  // A blow killed `victim`; `inflictor` dealt it (none for poison and other sourceless damage).
  // Battle statistics listen here; empty by default.
  std::function<void(Unit& victim, Unit* inflictor)> killed;
  // The soldier under the player's direct control has just shot `projectile` (an arrow, a
  // thrown spear): the archer panel's inset lets the camera ride along with it. Empty by
  // default; the control hub fills it.
  std::function<void(Unit& shooter, engine::SceneObject& projectile)> projectileShotUnderControl;

  static UnitServices& Get();
  // Back to the defaults (tests call it in their set-up).
  static void Reset();
};

}  // namespace veloria
