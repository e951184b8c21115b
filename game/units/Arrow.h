// The one projectile of the battlefield: the archers' arrows, thrown spears, the undead
// thrower's missiles and the arrow volley. It flies under gravity, strikes the first enemy in
// its lane (a head shot in the top 45 % of the hit-box), sticks into what it hit and is gone
// 0.3 s later (6 s on the ground or in a statue), back in its effect pool.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Body;
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace veloria {

class Team;
class Unit;

// The marker on the flame that rides on a castle archer's arrow; it also switches the flame
// off a while after the arrow stops, so the pool gets it back once its embers are out.
class ArrowEffect : public engine::Component {
 public:
  static constexpr float EMBER_SECONDS = 1.0f;
  void SetEmission(bool on);
  void DeactivateAfter(float seconds);
};

class Arrow : public engine::Component {
 public:
  // Collision bits: projectiles meet hit-boxes only (the unit templates use the same values).
  static constexpr uint16_t PROJECTILE_CATEGORY = 0x0004;
  static constexpr uint16_t HITBOX_CATEGORY = 0x0002;
  static constexpr float HEAD_SHOT_TOP_FRACTION = 0.45f;
  static constexpr float TARGET_LANE = 1.0f;  // the shooter's own target
  static constexpr float LANE = 0.4f;         // anyone else
  static constexpr float STUCK_SECONDS_ON_UNIT = 0.3f;
  static constexpr float STUCK_SECONDS_ON_GROUND = 6.0f;
  // The physics group of a side's arrows and hit-boxes: an arrow never strikes its own side,
  // so the two never pair at all. 0 (no group) for no side.
  static int16_t SideGroup(const Team* team);

  // ---- Fields, in declaration order ----
  float launchY = 0;
  engine::Body* rigidbody2d = nullptr;
  float damage = 0;
  Team* team = nullptr;
  bool hasStopped = false;
  Unit* inflictor = nullptr;
  float projectileSpeed = 15;
  bool hasEffect = false;
  engine::SceneObject* arrowEffect = nullptr;  // the flame (ArrowEffect)
  engine::Vec3 originalScale{0, 0, 0};
  bool doesStickIn = true;
  bool causesHeadShotAnimation = true;
  int poisonAmount = 0;

  engine::BoxCollider* collider = nullptr;  // the trigger area
  Unit* stuckIn = nullptr;                  // the unit it sticks in, if any

  // Launches along `arrowVector` at drawPower × projectileSpeed.
  void Init(engine::Vec2 arrowVector, float drawPower, Unit* inflictor);
  void StopProjectile(engine::SceneObject* stuckInto, Unit* unit, bool shouldStick);
  // Sets the arrow alight with a flame from the effect pool; false when the pool has none.
  bool Ignite();
  // Back to the pool: inactive, detached, no pending timers.
  void SetInActive();

  // Every arrow stuck in the unit goes back to its pool (the unit leaves the battle).
  static void RemoveAllArrowsFrom(Unit& unit);
  // The arrows that exist (any state), for the removal above and for tests.
  static const std::vector<Arrow*>& All();

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnTriggerContact(engine::BoxCollider& other) override;

 private:
  void FindParts();
  float Now() const;
  uint64_t removal_ = 0;
};

}  // namespace veloria
