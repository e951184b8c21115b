// The undead's decisions: pick the nearest prey (runners and the boss hunt archers and miners
// first), pounce when the prey is three strides ahead, strike or throw when in reach, close in
// when it is near, and otherwise shamble along the own lane at the defenders' statue.
#pragma once

#include "game/ai/Ai.h"

namespace engine {
class Body;
}

namespace veloria {

class Zombie;

class ZombieAi : public Ai {
 public:
  engine::Body* rigidbody2d = nullptr;

  explicit ZombieAi(Zombie* zombie);

  void Update() override;
  bool CanAttack(Unit* target, Unit* unit) override;
  bool InAgroRange(Unit* target, Unit* unit) override;
  bool NeedsToRunAway() override { return false; }
  engine::Vec2 GetTargetAttackSpot(Unit* target, Unit* unit) override;
  float AiDistance(Unit* target, Unit* unit) override;

  void SetPouncePowerFromDistance(float distance);

 private:
  Zombie* zombie_;
};

}  // namespace veloria
