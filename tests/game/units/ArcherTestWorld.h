// A battlefield for the archer and arrow tests: the unit world's walls and teams with the real
// archer class on a test figure whose bow animations have the rig's lengths (the shot 1.1 s,
// striking at 0.6 s), the arrow effects of content/effects, plain soldiers, a statue and a
// barricade as targets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/ArcherAi.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/progress/TournamentData.h"
#include "game/units/Archer.h"
#include "game/units/ArcherClasses.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/EffectTemplates.h"
#include "tests/game/units/UnitTestWorld.h"

namespace veloria::testing {

inline const char* kTestArcher = R"({
  "inherits": "_Test",
  "class": "Archer",
  "figure": {
    "animations": {
      "Fletchan-Attack": { "duration": 1.1, "events": [ { "time": 0.6, "name": "Hit" } ] },
      "Fletchan-Hold": { "duration": 1.6 }, "Fletchan-Run": { "duration": 0.5 },
      "Fletchan-Walk": { "duration": 0.9 }, "Fletchan-Walk2": { "duration": 0.9 }
    }
  },
  "unit": {
    "type": "ARCHER", "prefabType": "ARCHER", "formationGroup": "ARCHERS", "cost": 300, "buildTime": 5,
    "attackDamage": 20, "headShotBonusDamage": 30, "castleArcherAttackDamage": 20,
    "runAnimations": ["Fletchan-Run"], "attackAnimations": ["Fletchan-Attack"], "blockAnimations": [],
    "maxHealth": 90, "health": 90, "walkPower": 22,
    "quiverUpgrades": ["q0", "q1", "q2"], "castleArcherQuiverUpgrades": ["cq0", "cq1"],
    "castleArcherHelmentUpgrades": ["ch0", "ch1"]
  }
})";

// Calls the castle archers' step every physics step (the team's step does it in a battle).
struct CastleArchersDriver : engine::Component {
  CastleArchers* archers = nullptr;
  void OnPhysicsStep() override {
    if (archers) archers->Update();
  }
};

class ArcherWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world.UseRegistries(scenes, templates);
    UnitServices::Reset();
    SoundHooks::SetSink(&sounds);
    engine::Random::Engine().Seed(5);
    Unit::lastHealthRegenTime = 0;
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    TournamentData::ResetStaticState();
    RegisterArcherClasses();
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
    files.push_back(engine::ContentFile::Parse(kTestArcher, "units/Archer.json"));
    auto add = [&](const std::string& name, const std::string& type) {
      files.push_back(engine::ContentFile::Parse(
          R"({"inherits": "_Test", "unit": {"type": ")" + type + R"(", "prefabType": ")" + type + R"("}})",
          "units/" + name + ".json"));
    };
    add("Soldier", "BLADEKIN");
    add("Statue", "STATUE");
    add("Barricade", "BARRICADE");
    UnitTemplates::LoadFiles(templates, files);
    std::vector<engine::ContentFile> effects;
    for (const char* name : {"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge", "Arrow",
                             "ArrowFlame", "ArrowImpact", "VolleyArrow"})
      effects.push_back(engine::ContentFile::Load(engine::ContentRoot() / "effects" / (std::string(name) + ".json")));
    EffectTemplates::LoadFiles(templates, effects);
    EffectTemplates::RegisterHealthBar(templates);
    AssetCache::Init();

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
    game->friendlyTeam = std::make_unique<Team>(leftCastle, friendlyWall, 1, nullptr, &friendlyVariables);
    game->enemyTeam = std::make_unique<Team>(rightCastle, enemyWall, -1, nullptr, &enemyVariables);
    game->friendlyTeam->SetEnemy(game->enemyTeam.get());
    game->enemyTeam->SetEnemy(game->friendlyTeam.get());
    friendly = game->friendlyTeam.get();
    enemy = game->enemyTeam.get();
  }

  void TearDown() override {
    SoundHooks::SetSink(nullptr);
    UnitServices::Reset();
    CastleArchers::ForgetAll();
    Game::instance = nullptr;
    AssetCache::Clear();
    CampaignData::ResetStaticState();
    TournamentData::ResetStaticState();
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
  Archer* SpawnArcher(Team* team, engine::Vec3 at) { return static_cast<Archer*>(Spawn(team, Unit::ARCHER, at)); }

  // An arrow from the pool, launched from `from` along `direction` at full draw.
  Arrow* Shoot(Unit* shooter, Team* team, engine::Vec3 from, float launchY, engine::Vec2 direction, float damage = 20) {
    engine::SceneObject* o = AssetCache::GetEffect("Arrow");
    EXPECT_NE(o, nullptr);
    Arrow* a = o ? o->GetComponent<Arrow>() : nullptr;
    if (!a) return nullptr;
    a->damage = damage;
    a->team = team;
    a->launchY = launchY;
    o->SetPosition(from);
    a->Init(direction, 1, shooter);
    return a;
  }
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
  void NoGravity() { engine::PhysicsWorld::Of(world).gravity = {0, 0}; }
  void Frames(double seconds) { world.RunFor(seconds); }
  TimelineSkeleton& Figure(Unit* u) { return *static_cast<TimelineSkeleton*>(u->skeletonAnimation); }
  int ActiveArrows() {
    int n = 0;
    for (auto* o : AssetCache::effects.at("Arrow")->pool()) n += o->activeInHierarchy() ? 1 : 0;
    return n;
  }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  engine::World world;
  SoundRecorder sounds;
  TeamVariables friendlyVariables, enemyVariables;
  engine::SceneObject* gameObject = nullptr;
  Game* game = nullptr;
  engine::SceneObject *leftCastle = nullptr, *rightCastle = nullptr, *friendlyWall = nullptr, *enemyWall = nullptr;
  Team* friendly = nullptr;
  Team* enemy = nullptr;
};

}  // namespace veloria::testing
