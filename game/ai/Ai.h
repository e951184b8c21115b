// A unit's own decision maker: once per physics step it picks a target, strikes, closes in,
// follows its formation leader or walks to its waypoint, raises its guard and retreats. Made
// new by every Unit::Init; unit types replace it with their own subclass.
#pragma once

#include "engine/core/Math.h"

namespace veloria {

class Unit;

class Ai {
 public:
  static constexpr float AGRO_RANGE = 5;
  static inline float FIGHTING_RANGE = 12;  // a setting; no rule reads it
  static constexpr float DIRECTION_CHANGE_FREQUENCY = 1;

  // ---- Fields, in declaration order ----
  Unit* unit;
  Unit* target = nullptr;
  engine::Vec2 waypoint;
  bool reachedWaypoint = true;
  Unit* unitToFollowInFormation = nullptr;
  int rowInFormation = 0;
  int colInFormation = 0;
  int unitsInColumn = 0;
  Unit* unitToStayBehind = nullptr;
  float formationY = 0;
  bool isAtFrontOfFormation = false;
  float safetyOffset = 0;
  bool hasMadeItToFormationAfterSpawn = false;
  bool neededToRunAway = false;
  float lastDirectionChangeTime = 0;
  float lastFollowUpdate = 0;
  float personalityControlledY = 0;
  float personalityNextYControlShift = 0;

  explicit Ai(Unit* unit);
  virtual ~Ai() = default;

  // ---- Virtual operations, in slot order ----
  virtual void Update();
  virtual void UpdateBlock();
  virtual bool NeedsToRunAway();
  virtual void UpdateTarget();
  virtual engine::Vec2 GetTargetAttackSpot(Unit* target, Unit* unit);
  virtual void RunToTarget(Unit* unit, engine::Vec2 target, bool adjustYEarly);
  virtual bool InAgroRange(Unit* target, Unit* unit);
  virtual bool CanAttack(Unit* target, Unit* unit);
  virtual float AiDistance(Unit* target, Unit* unit);

  void FaceDirection(int direction);
  bool IsInTheFormation() const { return hasMadeItToFormationAfterSpawn; }
  bool IsUnderThreat();
  void SetWaypoint(engine::Vec2 point);
  bool IsBeingUserControlledByPro();
  static bool AtWaypoint(Unit* unit, engine::Vec2 waypoint);

 protected:
  float Now() const;
};

}  // namespace veloria
