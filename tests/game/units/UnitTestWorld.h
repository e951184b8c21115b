// A small battlefield for unit and AI tests: a world with the unit and effect templates, the
// pools, a Game (its start-up not run) with two teams and their walls, and a recorder of the
// sounds the rules ask for. Test units have animations of round lengths so times are exact.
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
#include "engine/store/Store.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/AssetCache.h"
#include "game/units/EffectTemplates.h"
#include "game/units/TickText.h"
#include "game/units/TimelineSkeleton.h"
#include "game/units/Unit.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria::testing {

struct SoundRecorder : SoundHooks::Sink {
  struct Call {
    std::string sound;
    float volume;
    bool onlyIfOnScreen;
    int priority;
    SoundHooks::MIXER_GROUP group;
  };
  std::vector<Call> calls;
  void PlayRandomSound(const std::string& sound, engine::Vec3, float volume, bool onlyIfOnScreen, int priority,
                       SoundHooks::MIXER_GROUP group) override {
    calls.push_back({sound, volume, onlyIfOnScreen, priority, group});
  }
  bool Played(const std::string& sound) const {
    for (const auto& c : calls)
      if (c.sound == sound) return true;
    return false;
  }
};

// The test soldier: Attack1 lasts 1 s and strikes at 0.5 s; Stand and Run loop.
inline const char* kTestSoldier = R"({
  "class": "Unit",
  "abstract": true,
  "body": { "mass": 1, "box": { "size": [0.6, 1.2], "offset": [0, 0.6] } },
  "figure": {
    "bounds": { "offset": [0, 0.5], "halfSize": [0.3, 0.5] },
    "slots": { "root": "", "Swoosh": "trail", "Arrow1": "", "Quiver1": "", "bag": "", "weapon": "", "helm": "" },
    "animations": {
      "Stand": { "duration": 1 }, "Idle": { "duration": 2 }, "Run": { "duration": 0.5 },
      "Attack1": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
      "Attack1-Second": { "duration": 1, "events": [ { "time": 0.5, "name": "Hit" } ] },
      "Block": { "duration": 0.5 }, "Run-Block": { "duration": 0.5 }, "Fall": { "duration": 2 },
      "Death1": { "duration": 1 }, "Death-Headshot": { "duration": 1 }, "Death-Headshot-Forward": { "duration": 1 },
      "Death-Headshot-Spear": { "duration": 1 }, "Death-Headshot-Hoplan-Spear": { "duration": 1 },
      "Death-Headshot-Forward-Spear": { "duration": 1 }, "Cheering": { "duration": 1 }, "Control-Unit1": { "duration": 1 }
    }
  },
  "unit": {
    "type": "BLADEKIN",
    "runAnimations": ["Run"], "standAnimations": ["Stand"], "attackAnimations": ["Attack1"],
    "deathAnimations": ["Death1"], "blockAnimations": ["Block"], "fallAnimations": ["Fall"],
    "runWhileBlockingAnimations": ["Run-Block"],
    "stoppingDrag": 5, "runningDrag": 8, "blockingDrag": 12, "staticDrag": 10,
    "attackPushPower": 1, "maxHealth": 100, "health": 100, "attackDamage": 50
  }
})";

class UnitWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world.UseRegistries(scenes, templates);
    UnitServices::Reset();
    SoundHooks::SetSink(&sounds);
    engine::Random::Engine().Seed(7);
    Unit::lastHealthRegenTime = 0;
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
    auto add = [&](const std::string& name, const std::string& type) {
      files.push_back(engine::ContentFile::Parse(
          R"({"inherits": "_Test", "unit": {"type": ")" + type + R"(", "prefabType": ")" + type + R"("}})",
          "units/" + name + ".json"));
    };
    add("Soldier", "BLADEKIN");
    add("Spear", "HOPLAN");
    add("Miner", "MINER");
    add("Statue", "STATUE");
    add("Barricade", "BARRICADE");
    add("Giant", "GIANT");
    add("Hexmar", "HEXMAR");
    add("Archer", "ARCHER");
    UnitTemplates::LoadFiles(templates, files);
    LoadUnitEffects();
    EffectTemplates::RegisterHealthBar(templates);
    AssetCache::Init();

    gameObject = &world.CreateObject("Game");
    game = &gameObject->AddComponent<Game>();
    game->SetEnabled(false);  // its start-up (level loading) is not part of these tests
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
    Game::instance = nullptr;
    AssetCache::Clear();
  }

  // The effects the unit rules ask for (other modules' effects need their own classes).
  void LoadUnitEffects() {
    std::vector<engine::ContentFile> effects;
    for (const char* name : {"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge"})
      effects.push_back(engine::ContentFile::Load(engine::ContentRoot() / "effects" / (std::string(name) + ".json")));
    EffectTemplates::LoadFiles(templates, effects);
  }

  // A unit of the type on a team (or none), standing at `at`, initialised as a build would.
  Unit* Spawn(Team* team, Unit::Type type, engine::Vec3 at) {
    Unit* u = Unit::CreateUnit(type);
    EXPECT_NE(u, nullptr);
    if (!u) return nullptr;
    u->SetPosition(at);
    u->Init(team);
    if (team) team->units.push_back(u);
    u->FaceDirection(team ? static_cast<float>(team->direction) : 1.0f);
    return u;
  }
  // Plays one frame (physics steps included) of `seconds`.
  void Frames(double seconds) { world.RunFor(seconds); }
  TimelineSkeleton& Figure(Unit* u) { return *static_cast<TimelineSkeleton*>(u->skeletonAnimation); }
  // The text of the last damage or heal number handed out by a pool.
  std::string LastTick(const std::string& effect) {
    std::string text;
    for (auto* o : AssetCache::effects.at(effect)->pool())
      if (o->activeInHierarchy())
        if (auto* t = o->GetComponent<TickText>()) text = t->text;
    return text;
  }
  int ActiveCount(const std::string& effect) {
    int n = 0;
    for (auto* o : AssetCache::effects.at(effect)->pool()) n += o->activeInHierarchy() ? 1 : 0;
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
