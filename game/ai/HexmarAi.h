// The wizard's decisions: the common soldier's step, then a summon whenever the cap and the
// cooldown allow; it closes in and casts by its own reach, with no lane or wall test (the
// blast itself decides whom it reaches).
#pragma once

#include "game/ai/Ai.h"

namespace veloria {

class Hexmar;

class HexmarAi : public Ai {
 public:
  explicit HexmarAi(Hexmar* hexmar);
  void Update() override;
  bool InAgroRange(Unit* target, Unit* unit) override;
  bool CanAttack(Unit* target, Unit* unit) override;

 private:
  Hexmar* hexmar_;
};

}  // namespace veloria
