// A melee of drawn soldiers: 40 against 40 closing in and fighting under their AIs, one frame
// (animation, unit work, AI, physics steps) per iteration. Compare with physics_bench's raw
// Box2D step of the same number of bodies to see what the unit rules cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/AssetCache.h"
#include "game/units/EffectTemplates.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

using namespace veloria;

namespace {

// A battle without its scene: it loads just the soldier and effect templates, builds a Game and
// two teams by hand and lines up the soldiers. The registries are declared before the world, so
// they outlive it.
struct Melee {
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  engine::World world;
  TeamVariables friendlyVariables, enemyVariables;
  Game* game = nullptr;

  explicit Melee(int perSide) {
    world.UseRegistries(scenes, templates);
    UnitServices::Reset();
    engine::Random::Engine().Seed(3);
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Load(engine::ContentRoot() / "units" / "_Soldier.json"));
    // Inherits from _Soldier, loaded just above. Health is set to 100000 so that the soldiers keep
    // fighting instead of soon thinning out.
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Soldier", "figure": {"skin": "Bladekin"}, "unit": {"type": "BLADEKIN", "prefabType": "BLADEKIN", "maxHealth": 100000}})",
        "units/Soldier.json"));
    UnitTemplates::LoadFiles(templates, files);
    std::vector<engine::ContentFile> effects;
    for (const char* name : {"Blood", "HealTick", "HealthTick", "BlockTick", "UnitSelect", "UnitSelectLarge"})
      effects.push_back(engine::ContentFile::Load(engine::ContentRoot() / "effects" / (std::string(name) + ".json")));
    EffectTemplates::LoadFiles(templates, effects);
    EffectTemplates::RegisterHealthBar(templates);
    AssetCache::Init();
    auto& g = world.CreateObject("Game");
    game = &g.AddComponent<Game>();
    // The Game is here to hold the teams, not to run the battle. With it disabled, Frame() has to
    // step the AIs itself.
    game->SetEnabled(false);
    Game::instance = game;
    // The field is symmetrical about x = 20: bases at -12 and 52, walls at -8 and 48, front ranks
    // at 18 and 22.
    auto& left = world.CreateObject("Left");
    left.SetPosition({-12, -3.5f, 0});
    auto& right = world.CreateObject("Right");
    right.SetPosition({52, -3.5f, 0});
    auto& lw = world.CreateObject("FriendlyWall");
    lw.SetPosition({-8, -3.5f, 0});
    auto& rw = world.CreateObject("EnemyWall");
    rw.SetPosition({48, -3.5f, 0});
    game->friendlyTeam = std::make_unique<Team>(&left, &lw, 1, nullptr, &friendlyVariables);
    game->enemyTeam = std::make_unique<Team>(&right, &rw, -1, nullptr, &enemyVariables);
    // Each team needs the other to exist, so they are linked after both are made and before either
    // is told to attack.
    game->friendlyTeam->SetEnemy(game->enemyTeam.get());
    game->enemyTeam->SetEnemy(game->friendlyTeam.get());
    game->friendlyTeam->Attack();
    game->enemyTeam->Attack();
    // Ranks of four, each 0.9 behind the last. With 40 a side the tenth rank stands at 18 - 8.1 =
    // 9.9 and 22 + 8.1 = 30.1.
    for (int i = 0; i < perSide; ++i) {
      Spawn(game->friendlyTeam.get(), 18 - (i / 4) * 0.9f, i % 4);
      Spawn(game->enemyTeam.get(), 22 + (i / 4) * 0.9f, i % 4);
    }
  }
  ~Melee() {
    Game::instance = nullptr;
    AssetCache::Clear();
  }
  void Spawn(Team* team, float x, int row) {
    Unit* u = Unit::CreateUnit(Unit::BLADEKIN);
    // The middle of one of four equal lanes: rows 0 to 3 lie 0.125, 0.375, 0.625 and 0.875 of the
    // way from top to bottom.
    float y = Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * (row + 0.5f) / 4;
    u->SetPosition({x, y, 0});
    u->Init(team);
    // Frame() finds the soldiers through this list.
    team->units.push_back(u);
    // Four units towards the enemy: the friendly front rank goes from 18 to 22, the enemy's from
    // 22 to 18, so they meet.
    u->ai->SetWaypoint({x + 4.0f * team->direction, y});
    u->ai->formationY = y;
    u->ai->isAtFrontOfFormation = true;
  }
  // The armies' AI steps as Team::Update runs them, then one display frame.
  void Frame() {
    for (Team* t : {game->friendlyTeam.get(), game->enemyTeam.get()})
      for (Unit* u : t->units) u->ai->Update();
    world.Frame(1.0 / 60);
  }
};

// Setup and 60 warm-up frames, one second of battle, stay outside the timed loop. Items are
// soldiers on both sides, 80 per frame for an argument of 40, so the rates of the two sizes can be
// compared.
void BM_MeleeFrame(benchmark::State& state) {
  Melee melee(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) melee.Frame();  // into the fight
  for (auto _ : state) melee.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_MeleeFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
