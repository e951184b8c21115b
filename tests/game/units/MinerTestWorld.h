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

class SkirmishWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world.UseRegistries(scenes, templates);
    UnitServices::Reset();
    SoundHooks::SetSink(&sounds);
    engine::Random::Engine().Seed(11);
    Unit::lastHealthRegenTime = 0;
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    RegisterSkirmishTemplates(templates);
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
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
    UnitTemplates::LoadFiles(templates, files);
    // The game's own effect files that these rules spawn (not the whole folder: other kinds of
    // effect belong to other classes).
    std::vector<engine::ContentFile> effects;
    for (const char* name : {"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge", "GoldIncome",
                             "Mine Spark", "Gold Drop Off", "StatueDeath"})
      effects.push_back(engine::ContentFile::Load(engine::ContentRoot() / "effects" / (std::string(name) + ".json")));
    EffectTemplates::LoadFiles(templates, effects);
    EffectTemplates::RegisterHealthBar(templates);
    AssetCache::Init();

    levelObject = &world.CreateObject("Level");
    level = &levelObject->AddComponent<Level>();
    level->SetEnabled(false);  // the referee is not part of these tests
    Level::instance = level;

    gameObject = &world.CreateObject("Game");
    game = &gameObject->AddComponent<Game>();
    game->SetEnabled(false);
    Game::instance = game;
    leftCastle = &world.CreateObject("ScreenEdgeLeft");
    leftCastle->SetPosition({-12, -3.5f, 0});
    rightCastle = &world.CreateObject("ScreenEdgeRight");
    rightCastle->SetPosition({52, -3.5f, 0});
    friendlyWall = &world.CreateObject("FriendlyWall");
    friendlyWall->SetPosition({-8, -3.5f, 0});
    enemyWall = &world.CreateObject("EnemyWall");
    enemyWall->SetPosition({48, -3.5f, 0});
    MakeTeams(nullptr, nullptr);
  }

  void MakeTeams(Unit* friendlyStatue, Unit* enemyStatue) {
    // The castle archers of teams about to be replaced leave with them.
    for (Team* t : {friendly, enemy})
      if (t)
        if (CastleArchers* archers = CastleArchers::For(*t)) {
          archers->Remove();
          CastleArchers::Forget(*t);
        }
    game->friendlyStatue = friendlyStatue;
    game->enemyStatue = enemyStatue;
    game->friendlyTeam = std::make_unique<Team>(leftCastle, friendlyWall, 1, friendlyStatue, &level->friendlyTeam);
    game->enemyTeam = std::make_unique<Team>(rightCastle, enemyWall, -1, enemyStatue, &level->enemyTeam);
    game->friendlyTeam->SetEnemy(game->enemyTeam.get());
    game->enemyTeam->SetEnemy(game->friendlyTeam.get());
    friendly = game->friendlyTeam.get();
    enemy = game->enemyTeam.get();
  }

  void TearDown() override {
    CastleArchers::ForgetAll();
    SoundHooks::SetSink(nullptr);
    UnitServices::Reset();
    Game::instance = nullptr;
    Level::instance = nullptr;
    AssetCache::Clear();
    CampaignData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }

  Unit* Spawn(Team* team, Unit::Type type, engine::Vec3 at) {
    Unit* u = Unit::CreateUnit(type);
    EXPECT_NE(u, nullptr);
    if (!u) return nullptr;
    u->SetPosition(at);
    u->Init(team);
    u->id = game->unitId++;
    if (team) team->units.push_back(u);
    u->FaceDirection(team ? static_cast<float>(team->direction) : 1.0f);
    return u;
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
  // Stores the campaign slot with the upgrade at that level (every read reloads the slot).
  void SetUpgrade(const std::string& key, int value) {
    CampaignData::GetUpgradeLevel(key);
    bool found = false;
    for (auto& [k, v] : CampaignData::upgrades)
      if (k == key) {
        v = value;
        found = true;
      }
    if (!found) CampaignData::upgrades.emplace_back(key, value);
    CampaignData::Save();
  }
  void StartGoldRush(Team* team, float bagIncrease, float speedIncrease) {
    auto& spell = world.CreateObject("GoldRush").AddComponent<TestGoldRush>();
    spell.miningBagCapacityIncrease = bagIncrease;
    spell.miningSpeedIncrease = speedIncrease;
    team->spells[Miner::GOLD_RUSH_ITEM] = &spell;
  }
  void Frames(double seconds) { world.RunFor(seconds); }
  TimelineSkeleton& Figure(Unit* u) { return *static_cast<TimelineSkeleton*>(u->skeletonAnimation); }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  engine::World world;
  SoundRecorder sounds;
  engine::SceneObject* levelObject = nullptr;
  Level* level = nullptr;
  engine::SceneObject* gameObject = nullptr;
  Game* game = nullptr;
  engine::SceneObject *leftCastle = nullptr, *rightCastle = nullptr, *friendlyWall = nullptr, *enemyWall = nullptr;
  Team* friendly = nullptr;
  Team* enemy = nullptr;
};

}  // namespace veloria::testing
