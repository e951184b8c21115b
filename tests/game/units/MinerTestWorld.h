// A small battlefield for the economy and skirmish tests: the unit world of the unit tests
// with the real miner, statue, barricade and Bladekin classes on test figures of round
// animation lengths, the mine template, a level record and helpers to place mines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/Level.h"
#include "engine/store/MemoryStore.h"
#include "game/progress/CampaignData.h"
#include "game/units/CastleArchers.h"
#include "game/units/Mine.h"
#include "game/units/MinePlacement.h"
#include "game/units/Miner.h"
#include "game/units/MinerClasses.h"
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {

// A battle item's spell as the rules see it: present in the team's spell list while active.
struct TestGoldRush : engine::Component, MinerGoldRushValues {};

inline std::vector<std::string> SkirmishUnitFiles() {
  return {
      R"({"inherits": "_Test", "class": "Miner",
          "figure": {"animations": {"Mine": {"duration": 1, "events": [{"time": 0.5, "name": "Mine"}]}}},
          "unit": {"type": "MINER", "prefabType": "MINER", "formationGroup": "MINERS", "cost": 150,
                   "buildTime": 2, "mineAnimations": ["Mine"], "attackDamage": 10,
                   "bagUpgrades": ["bag0", "bag1", "bag2"], "pickAxeUpgrades": ["pick0", "pick1", "pick2"]}})",
      R"({"inherits": "_Test", "class": "Bladekin",
          "figure": {"animations": {"Jump": {"duration": 1, "events": [{"time": 0.5, "name": "Hit"}]}}},
          "unit": {"type": "BLADEKIN", "prefabType": "BLADEKIN", "cost": 150, "buildTime": 3, "attackDamage": 25,
                   "jumpAttackDamage": 45, "jumpAttackAnimations": ["Jump"], "runningDrag": 10,
                   "maxHealth": 150, "health": 150, "rageRunningDragDecrease": 3,
                   "swordUpgrades": ["sword0", "sword1"], "helmetUpgrades": ["helm0", "helm1", "helm2"]}})",
      R"({"inherits": "_Test", "class": "Statue",
          "unit": {"type": "STATUE", "prefabType": "STATUE", "population": 0, "formationGroup": "MINERS"}})",
      R"({"inherits": "Statue", "class": "MainStatue", "unit": {"scaleIncreasePerLevel": 0.1}})",
      R"({"inherits": "_Test", "class": "Barricade",
          "unit": {"type": "BARRICADE", "prefabType": "BARRICADE", "population": 0, "maxHealth": 500,
                   "health": 500}})",
  };
}

inline const char* const kSkirmishUnitNames[] = {"Miner", "Bladekin", "Statue", "MainStatue", "Barricade"};

class SkirmishWorld : public UnitWorld {
 protected:
  uint64_t Seed() const override { return 11; }
  bool WithLevel() const override { return true; }
  void RegisterClasses() override { RegisterSkirmishTemplates(templates); }
  void AddUnitFiles(std::vector<engine::ContentFile>& files) override {
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Test", "unit": {"type": "HOPLAN", "prefabType": "HOPLAN", "cost": 300, "buildTime": 5}})",
        "units/Spear.json"));
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Test", "unit": {"type": "ARCHER", "prefabType": "ARCHER", "cost": 200, "buildTime": 4,
             "formationGroup": "ARCHERS"}})",
        "units/Archer.json"));
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Test", "unit": {"type": "GIANT", "prefabType": "GIANT", "cost": 1000, "buildTime": 10,
             "population": 3, "formationGroup": "GIANTS"}})",
        "units/Giant.json"));
    const auto extra = SkirmishUnitFiles();
    for (size_t i = 0; i < extra.size(); ++i)
      files.push_back(engine::ContentFile::Parse(extra[i], std::string("units/") + kSkirmishUnitNames[i] + ".json"));
  }
  // The game's own effect files that these rules spawn (not the whole folder: other kinds of
  // effect belong to other classes).
  void LoadEffects() override {
    LoadEffectFiles({"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge", "GoldIncome",
                     "Mine Spark", "Gold Drop Off", "StatueDeath"});
  }

  Miner* SpawnMiner(Team* team, engine::Vec3 at) { return static_cast<Miner*>(Spawn(team, Unit::MINER, at)); }

  // A started mine (its start hook run) at a point.
  Mine* PlaceMine(engine::Vec2 at, int gold = 2500) {
    Mine* mine = MinePlacement::InitMine(*game, at, nullptr);
    EXPECT_NE(mine, nullptr);
    mine->gold = gold;
    world.RunFor(0.001, 1);
    return mine;
  }
  void StartGoldRush(Team* team, float bagIncrease, float speedIncrease) {
    auto& spell = world.CreateObject("GoldRush").AddComponent<TestGoldRush>();
    spell.miningBagCapacityIncrease = bagIncrease;
    spell.miningSpeedIncrease = speedIncrease;
    team->spells[Miner::GOLD_RUSH_ITEM] = &spell;
  }
};

}  // namespace veloria::testing
