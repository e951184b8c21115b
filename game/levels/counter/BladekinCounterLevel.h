// A campaign level whose enemy waits behind its wall: it defends until it is provoked (the
// first blow on any of its units or its statue) or until the sun has set, and then attacks for
// the rest of the battle. The level is won once the enemy has no soldier left and all its
// reinforcements have come.
#pragma once

#include "game/battle/Level.h"
#include "game/levels/ambush/Sunset.h"

namespace veloria {

class BladekinCounterLevel : public Level {
 public:
  // ---- Fields, in declaration order ----
  // The ambush levels' sun and its clock (sun, timeForSunToSet 145 s, timeElapsed,
  // sunSetPositionY, originalSunPosition).
  Sunset sunset;
  bool hasBeenAgroed = false;

  // ---- Level overrides ----
  void LoadBackground() override;
  void DestroyBackground() override;
  void OnStart() override;
  void OnFrame() override;
  void UpdateWinCondition() override;

  // Whether the enemy is to attack now (provoked, or the sun is down).
  bool EnemyAttacks() const { return hasBeenAgroed || sunset.HasSet(); }
};

}  // namespace veloria
