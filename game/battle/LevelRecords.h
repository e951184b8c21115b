// The plain records a level is made of: its kinds (game, level and gold-distribution types),
// each side's settings, the enemy's timed reinforcements, the computer commander's build
// targets and the per-type overrides of enemy soldiers. Read from content/levels/.
#pragma once

#include <string>
#include <vector>

#include "game/units/Unit.h"

namespace veloria {

enum class GAME_TYPE { CAMPAIGN, TOURNAMENT, ENDLESS_ROTLINGS };
enum class LEVEL_TYPE { STANDARD, DEFENCE, ATTACK, ARENA, LAST_MAN_STANDING };
enum class GOLD_DISTRIBUTION_TYPE { STANDARD, NONE, GOLD_RUSH, LIMITED };

struct AiBuildTarget {
  Unit::Type unitType = Unit::MINER;
  int numberOfUnit = 0;
};

struct SpawnGroup {
  bool hasSpawned = false;
  float time = 0;  // seconds of the level's spawn timer after which the group is released
  std::vector<Unit::Type> units;
};

struct UnitOverrides {
  Unit::Type unit = Unit::BLADEKIN;
  std::string slot_helm, slot_weapon, slot_quiver, slot_bag, slot_arrow;
  float damageMultiplier = 1;
  float healthMultiplier = 1;
  float minerBagSizeMultiplier = 1;
  float minerMiningRateMultiplier = 1;
};

struct TeamVariables {
  std::string statue;  // template path of the side's statue
  int statueHealth = 1000;
  int startingGold = 500;
  int aiAttackMilitaryPopulationTarget = 10;
  std::vector<Unit::Type> unitTypes;
  std::vector<Unit::Type> startingUnits;
  std::vector<UnitOverrides> customUnits;
  std::vector<AiBuildTarget> buildTargets;
  std::vector<SpawnGroup> spawnGroups;
};

const char* ToString(GAME_TYPE t);
const char* ToString(LEVEL_TYPE t);
const char* ToString(GOLD_DISTRIBUTION_TYPE t);
bool FromString(const std::string& name, LEVEL_TYPE& out);
bool FromString(const std::string& name, GOLD_DISTRIBUTION_TYPE& out);

}  // namespace veloria
