// A campaign level whose enemy waits behind its wall: it defends until it is provoked (the
// first blow on any of its units or its statue) or until the sun has set, and then attacks for
// the rest of the battle. The level is won once the enemy has no soldier left and all its
// reinforcements have come.
#pragma once

#include "engine/core/Math.h"
#include "game/battle/Level.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class BladekinCounterLevel : public Level {
 public:
  // ---- Fields, in declaration order ----
  engine::SceneObject* sun = nullptr;
  float timeForSunToSet = 145;
  float timeElapsed = 0;
  float sunSetPositionY = -1.65f;
  engine::Vec3 originalSunPosition;
  bool hasBeenAgroed = false;
  // Where the sun hangs in the view when the battle begins.
  engine::Vec3 sunPosition{5.2f, 3.1f, 0};

  // ---- Level overrides ----
  void LoadBackground() override;
  void DestroyBackground() override;
  void OnStart() override;
  void OnFrame() override;
  void UpdateWinCondition() override;

  // Whether the enemy is to attack now (provoked, or the sun is down).
  bool EnemyAttacks() const { return hasBeenAgroed || timeElapsed > timeForSunToSet; }
};

}  // namespace veloria
