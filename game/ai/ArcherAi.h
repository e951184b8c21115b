// The archer's own decision step: aim with the ballistic elevation (leading a running target),
// draw while the target is in its lane, let go when drawn and aimed, keep its place at range,
// man the wall as a castle archer, and — steered by a pro computer opponent — kite. It never
// raises a guard.
#pragma once

#include "game/ai/Ai.h"

namespace veloria {

class Archer;

class ArcherAi : public Ai {
 public:
  static constexpr float AIM_SPEED = 15;  // the launch speed the aim assumes

  // ---- Fields ----
  bool isAiming = false;
  float lastNotAimingTime = 0;

  explicit ArcherAi(Archer* archer);

  // Launch elevation in degrees for a target `distance` away at launch speed v, under the
  // physics gravity (its vertical component, negative). `able` is false out of reach.
  static float AimAngle(float distance, bool& able, float v);
  static float AimAngle(float distance, bool& able, float v, float g);

  // ---- Overrides ----
  void Update() override;
  engine::Vec2 GetTargetAttackSpot(Unit* target, Unit* unit) override;
  void RunToTarget(Unit* unit, engine::Vec2 target, bool adjustYEarly) override;
  bool InAgroRange(Unit* target, Unit* unit) override;
  bool CanAttack(Unit* target, Unit* unit) override;
  float AiDistance(Unit* target, Unit* unit) override;
  void UpdateBlock() override {}

  // ---- Operations ----
  bool ShouldAim();
  bool ShouldKite();
  float GetRange() const;
  float WallPositionX() const;
  void RunToTargetCastleArcher(Unit* unit, engine::Vec2 target);

 private:
  Archer* archer() const;
  bool IsFieldArcher() const;
  float WallX() const;
};

}  // namespace veloria
