// The enemy's handicap at one difficulty: the factors on the damage a friendly unit takes and
// on the enemy's health and prices, and the miners the enemy gets at the start of a battle.
#pragma once

namespace veloria {

struct DifficultyModifiers {
  float health = 1;
  float damage = 1;
  float unitCost = 1;
  int extraMiners = 0;
};

}  // namespace veloria
