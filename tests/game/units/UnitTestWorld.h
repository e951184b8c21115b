// A small battlefield for unit and AI tests: a world with the unit and effect templates, the
// pools, a Game (its start-up not run) with two teams and their walls, and a recorder of the
// sounds the rules ask for. Test units have animations of round lengths so times are exact.
// The other unit test worlds build on this one with their own classes, files and effects.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/progress/TournamentData.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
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

// The battlefield every unit test world shares: registries, two castles and walls, a Game (its
// start-up not run) with two teams, an optional level record, a campaign store in memory, the
// pools, and the sound recorder. A test world names its seed, its classes, its unit files and
// its effects; the plain one has the test soldier under every basic type.
class UnitWorld : public ::testing::Test {
 protected:
  static constexpr float LANE = -3.5f;

  virtual uint64_t Seed() const { return 7; }
  // Whether the battle has a level record (its referee disabled).
  virtual bool WithLevel() const { return false; }
  // The unit and effect classes the files name.
  virtual void RegisterClasses() {}
  virtual void AddUnitFiles(std::vector<engine::ContentFile>& files) {
    for (const auto& [name, type] : {std::pair{"Soldier", "BLADEKIN"}, {"Spear", "HOPLAN"}, {"Miner", "MINER"},
                                     {"Statue", "STATUE"}, {"Barricade", "BARRICADE"}, {"Giant", "GIANT"},
                                     {"Hexmar", "HEXMAR"}, {"Archer", "ARCHER"}})
      AddPlainUnit(files, name, type);
  }
  // The effects the unit rules ask for (other modules' effects need their own classes).
  virtual void LoadEffects() { LoadEffectFiles({"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge"}); }

  void SetUp() override {
    world.UseRegistries(scenes, templates);
    UnitServices::Reset();
    SoundHooks::SetSink(&sounds);
    engine::Random::Engine().Seed(Seed());
    Unit::lastHealthRegenTime = 0;
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    TournamentData::ResetStaticState();
    RegisterClasses();
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
    AddUnitFiles(files);
    UnitTemplates::LoadFiles(templates, files);
    LoadEffects();
    EffectTemplates::RegisterHealthBar(templates);
    AssetCache::Init();

    if (WithLevel()) {
      levelObject = &world.CreateObject("Level");
      level = &levelObject->AddComponent<Level>();
      level->SetEnabled(false);  // the referee is not part of these tests
      Level::instance = level;
    }
    gameObject = &world.CreateObject("Game");
    game = &gameObject->AddComponent<Game>();
    game->SetEnabled(false);  // its start-up (level loading) is not part of these tests
    Game::instance = game;
    leftCastle = &world.CreateObject("ScreenEdgeLeft");
    leftCastle->SetPosition({-12, LANE, 0});
    rightCastle = &world.CreateObject("ScreenEdgeRight");
    rightCastle->SetPosition({52, LANE, 0});
    friendlyWall = &world.CreateObject("FriendlyWall");
    friendlyWall->SetPosition({-8, LANE, 0});
    enemyWall = &world.CreateObject("EnemyWall");
    enemyWall->SetPosition({48, LANE, 0});
    MakeTeams(nullptr, nullptr);
  }

  void TearDown() override {
    CastleArchers::ForgetAll();
    BattleHooks::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    UnitServices::Reset();
    Game::instance = nullptr;
    Level::instance = nullptr;
    AssetCache::Clear();
    CampaignData::ResetStaticState();
    TournamentData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }

  // New teams around the given statues (none: no statue); the castle archers of teams about
  // to be replaced leave with them.
  void MakeTeams(Unit* friendlyStatue, Unit* enemyStatue) {
    for (Team* t : {friendly, enemy})
      if (t)
        if (CastleArchers* archers = CastleArchers::For(*t)) {
          archers->Remove();
          CastleArchers::Forget(*t);
        }
    game->friendlyStatue = friendlyStatue;
    game->enemyStatue = enemyStatue;
    game->friendlyTeam = std::make_unique<Team>(leftCastle, friendlyWall, 1, friendlyStatue,
                                                level ? &level->friendlyTeam : &friendlyVariables);
    game->enemyTeam = std::make_unique<Team>(rightCastle, enemyWall, -1, enemyStatue,
                                             level ? &level->enemyTeam : &enemyVariables);
    game->friendlyTeam->SetEnemy(game->enemyTeam.get());
    game->enemyTeam->SetEnemy(game->friendlyTeam.get());
    friendly = game->friendlyTeam.get();
    enemy = game->enemyTeam.get();
  }

  // A test soldier of `type` under units/<name>.json.
  static void AddPlainUnit(std::vector<engine::ContentFile>& files, const std::string& name, const std::string& type) {
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Test", "unit": {"type": ")" + type + R"(", "prefabType": ")" + type + R"("}})",
        "units/" + name + ".json"));
  }
  // The game's own files of these effects (content/effects).
  void LoadEffectFiles(std::initializer_list<const char*> names) {
    std::vector<engine::ContentFile> effects;
    for (const char* name : names)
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
    u->id = game->unitId++;
    if (team) team->units.push_back(u);
    u->FaceDirection(team ? static_cast<float>(team->direction) : 1.0f);
    return u;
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
  // Plays frames (physics steps included) for `seconds`.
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
  int SoundCount(const std::string& sound) const {
    int n = 0;
    for (const auto& c : sounds.calls) n += c.sound == sound ? 1 : 0;
    return n;
  }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  engine::World world;
  SoundRecorder sounds;
  TeamVariables friendlyVariables, enemyVariables;
  engine::SceneObject* levelObject = nullptr;
  Level* level = nullptr;
  engine::SceneObject* gameObject = nullptr;
  Game* game = nullptr;
  engine::SceneObject *leftCastle = nullptr, *rightCastle = nullptr, *friendlyWall = nullptr, *enemyWall = nullptr;
  Team* friendly = nullptr;
  Team* enemy = nullptr;
};

}  // namespace veloria::testing
