// The computer commander of one army: every 2 s (while nothing is being trained) it buys the
// first unit type in the buy order that is below its build target and affordable, and every
// frame it sets the army's stance — into the castle, on the defence line or on the attack —
// from the balance of military strength, recent fighting and where the enemy stands.
#pragma once

#include "game/battle/hooks/BattleHooks.h"
#include "game/units/Unit.h"

namespace veloria {

class Team;

class TeamAi : public TeamCommander {
 public:
  // ---- Fields, in declaration order ----
  Team* team;
  float lastGarrisonTime = 0;
  float lastBuildUpdate = 0;
  // The computer commander of a level's enemy rests in every level but a standard one (the
  // level's own waves fight there); the battle runner's stand-in for the player must play on.
  bool playsEveryLevelType = false;

  // Sorts the army's unit types by the buy order.
  explicit TeamAi(Team& team);

  // Negative when a comes first in the buy order (a type missing from it comes first of all).
  static int CompareUnitTypes(Unit::Type a, Unit::Type b);

  void Update() override;
  bool ShouldUnGarrison();
  bool ShouldGarrison();
  bool ShouldAttack();
  bool ShouldDefend();
  float BalanceOfPowersRatio() const;
  float BalanceOfPowers() const;

  // The buying decision alone (the first half of Update).
  void UpdateBuying();
  // The stance decision alone (the second half of Update).
  void UpdateStance();

 private:
  bool IsFighting() const;
  bool HasGiants() const;
  bool StatueIsLow() const;
  float DistanceFromWall(float x) const;
  bool IsAllOutLevel() const;  // GOLD_RUSH or NONE
};

}  // namespace veloria
