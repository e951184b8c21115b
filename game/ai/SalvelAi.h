// The healer's decisions: the common soldier's step with target choice and reach turned
// towards wounded soldiers of its own army (itself included), never towards enemies.
#pragma once

#include "game/ai/Ai.h"

namespace veloria {

class Salvel;

class SalvelAi : public Ai {
 public:
  static constexpr float BETTER_FACTOR = 1.2f;

  explicit SalvelAi(Salvel* salvel);
  void Update() override { Ai::Update(); }
  bool CanAttack(Unit* target, Unit* unit) override;
  void UpdateTarget() override;
};

}  // namespace veloria
