// The cost of a whole battle: both armies under computer commanders on Level3, grown to a full
// field, then one battle frame with one 50 Hz physics step measured at a time — next to a raw
// Box2D step of the same number of bodies and hit-boxes in the same run (the ratio is the
// figure), with heap allocations per step. Also the whole battle as simulated seconds per wall
// second, the battle runner's speed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/ai/TeamAi.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleReport.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/services/GameStartup.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

// ---- allocation counting (operator new: our code; Box2D's own pools use malloc) ----------
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long allocations = 0;
bool counting = false;
}  // namespace
void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace veloria;

size_t bodiesInLastBattle = 0;

// A battle world of its own, both commanders, grown until the field is full (or 3 minutes).
struct FullBattle {
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  SkirmishHooks hooks;
  Game* game = nullptr;

  FullBattle() {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    BattleHooks::Set(&hooks);
    engine::Random::Engine().Seed(3);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    RegisterGameClasses();
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    Game::levelToLoad = "Level3";
    BuildBattleScene(*world);
    game = world->FindComponent<Game>();
    world->Frame(1.0 / 60);
    Level* level = Level::instance;
    if (!game || !level || !game->friendlyTeam || !game->enemyTeam) return;
    // Both sides build to a full population and hold their ground, so the field fills up.
    for (TeamVariables* v : {&level->friendlyTeam, &level->enemyTeam}) {
      v->buildTargets = {{Unit::MINER, 6}, {Unit::BLADEKIN, 20}, {Unit::ARCHER, 14}};
      v->aiAttackMilitaryPopulationTarget = 1000;
    }
    level->friendlyAi = std::make_unique<TeamAi>(*game->friendlyTeam);
    for (Team* t : {game->friendlyTeam.get(), game->enemyTeam.get()}) t->gold = 20000;
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
    for (int i = 0; i < 60 * 180 && !game->winningTeam; ++i) {
      world->Frame(1.0 / 60);
      if (game->friendlyTeam->population + game->enemyTeam->population >= 76) break;
    }
  }
  ~FullBattle() {
    CastleArchers::ForgetAll();
    world.reset();
    AssetCache::Clear();
  }
  int population() const { return game ? game->friendlyTeam->population + game->enemyTeam->population : 0; }
};

void BM_BattleStep(benchmark::State& state) {
  FullBattle battle;
  if (!battle.game) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (int i = 0; i < 50; ++i) battle.world->Frame(0.02);  // warm-up: pools reach their size
  allocations = 0;
  counting = true;
  for (auto _ : state) battle.world->Frame(0.02);  // one frame with exactly one physics step
  counting = false;
  auto* physics = battle.world->GetSystem<engine::PhysicsWorld>();
  bodiesInLastBattle = physics ? physics->bodies().size() : 0;
  state.counters["population"] = battle.population();
  state.counters["bodies"] = static_cast<double>(bodiesInLastBattle);
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// The same number of bodies as the battle had, each with a sensor hit-box that only
// projectiles pair with, pushed by a random force every step.
void BM_RawBox2DStepOfTheSameBodies(benchmark::State& state) {
  size_t n = bodiesInLastBattle ? bodiesInLastBattle : 150;
  b2World world(b2Vec2(0, -7.3575f));
  engine::Random random(11);
  std::vector<b2Body*> bodies;
  for (size_t i = 0; i < n; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(random.Range(-10.0f, 40.0f), random.Range(-4.7f, -2.3f));
    def.gravityScale = 0;
    def.linearDamping = 10;
    def.fixedRotation = true;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.6f);
    b2FixtureDef solid;
    solid.shape = &box;
    solid.density = 1;
    solid.filter.maskBits = 0;
    body->CreateFixture(&solid);
    b2FixtureDef sensor = solid;
    sensor.isSensor = true;
    sensor.filter.categoryBits = 0x0002;
    sensor.filter.maskBits = 0x0004;
    body->CreateFixture(&sensor);
    bodies.push_back(body);
  }
  for (auto _ : state) {
    for (b2Body* b : bodies) b->ApplyForceToCenter(b2Vec2(random.Range(-50.0f, 50.0f), random.Range(-30.0f, 30.0f)), true);
    world.Step(0.02f, 8, 3);
  }
  state.counters["bodies"] = static_cast<double>(n);
}
BENCHMARK(BM_RawBox2DStepOfTheSameBodies)->Unit(benchmark::kMicrosecond)->Iterations(1500);

// The battle runner's speed: a whole autoplay battle, game seconds per wall second.
void BM_AutoplayBattle(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    AutoplayOptions options;
    options.level = "Level3";
    options.seed = 1;
    options.maxSeconds = 600;
    auto started = std::chrono::steady_clock::now();
    BattleReport report = RunAutoplayBattle(options);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    simulated += report.seconds;
  }
  state.counters["game_seconds_per_wall_second"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplayBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
