/*
 * Runs the common decision step and then tries a summon, with range tests that use horizontal
 * distance on either side.
 */
#include "game/ai/HexmarAi.h"

#include <cmath>

#include "game/units/Hexmar.h"

namespace veloria {

HexmarAi::HexmarAi(Hexmar* hexmar) : Ai(hexmar), hexmar_(hexmar) {}

void HexmarAi::Update() {
  Ai::Update();
  if (hexmar_->CanSummon()) hexmar_->CastSummon();
}

bool HexmarAi::InAgroRange(Unit* t, Unit* u) {
  if (!t || NeedsToRunAway()) return false;
  return std::fabs(t->x() - u->x()) < u->attackRange;
}

bool HexmarAi::CanAttack(Unit* t, Unit* u) {
  if (!t || NeedsToRunAway()) return false;
  // The second line has its own reach; a reach of 5 strikes below 4.
  const float reach = colInFormation == 1 ? u->attackRangeSecondLine : u->attackRange;
  return std::fabs(t->x() - u->x()) < reach * 0.8f;
}

}  // namespace veloria
