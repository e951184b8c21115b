// The cost of a whole battle as a player sees it: both armies on Level3 holding their ground,
// castle archers manning the walls, arrows kept in flight at every step and the spent ones
// lying stuck in the ground, nothing being built in the measured window. Each battle frame
// (one 50 Hz step) is timed beside a raw Box2D step of a copy of the very same bodies, in the
// same loop, by thread CPU time; the ratio of the medians is the figure. Heap allocations are
// counted on the battle's own thread. The same battle from 50 to 500 units shows how the cost
// grows; the whole autoplay battle of every level gives the runner's speed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/Box2DCopy.h"
#include "bench/GoalMain.h"
#include "bench/Goals.h"
#include "bench/Offscreen.h"
#include "bench/MallocCounter.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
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
#include "game/progress/CampaignData.h"
#include "game/services/GameStartup.h"
#include "game/units/Archer.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

namespace {
using namespace veloria;

constexpr int STEPS = 1500;
constexpr double STEP = 0.02;
constexpr int MINERS_PER_SIDE = 6;

// A battle world of its own: both commanders, `units` soldiers in the mix of a full army
// (miners, swordsmen, archers as 6 : 20 : 14), standing their ground, no reinforcement due.
struct HeldBattle {
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  SkirmishHooks hooks;
  Game* game = nullptr;
  std::vector<Archer*> archers[2];
  size_t nextShooter = 0;

  explicit HeldBattle(int units) {
    engine::ClipLibrary::Global().HoldMusicRendering(true);  // nobody listens here
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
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
    if (!game || !level || !game->friendlyTeam || !game->enemyTeam) {
      game = nullptr;
      return;
    }
    for (TeamVariables* v : {&level->friendlyTeam, &level->enemyTeam}) {
      v->buildTargets = {};
      v->aiAttackMilitaryPopulationTarget = 100000;
      for (SpawnGroup& g : v->spawnGroups) g.hasSpawned = true;
    }
    level->desperationSpawnGroup.hasSpawned = true;
    level->friendlyAi = std::make_unique<TeamAi>(*game->friendlyTeam);
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
    Team* teams[2] = {game->friendlyTeam.get(), game->enemyTeam.get()};
    int miners[2] = {0, 0};
    for (int i = 0; i < units; ++i) {
      const int k = (i / 2) % 20;
      Unit::Type type = k % 7 == 0 ? Unit::MINER : k % 2 == 0 ? Unit::ARCHER : Unit::BLADEKIN;
      // A side's mines have room for the miners of the 80-unit battle; more walk on to the
      // mines under the enemy's army and are cut down there, so that only the larger battles
      // would fight inside the measured window. The larger armies grow in soldiers instead.
      if (type == Unit::MINER && ++miners[i % 2] > MINERS_PER_SIDE) type = Unit::BLADEKIN;
      teams[i % 2]->BuildUnit(type, true);
    }
    for (Team* t : teams) t->gold = 0;  // nothing more is bought
    // Everyone walks to the formation, the starting armies are out of their queues and the
    // castle archers take the walls.
    for (int i = 0; i < 50 * 8 || !teams[0]->buildQueue.empty() || !teams[1]->buildQueue.empty(); ++i) {
      if (i > 50 * 60) break;
      world->Frame(STEP);
    }
    // The commanders stand down: no more buying, and no stance change sends an army forward.
    level->friendlyAi.reset();
    level->enemyAi.reset();
    for (Team* t : teams) t->Defend();
    for (int i = 0; i < 50 * 2; ++i) world->Frame(STEP);
    for (int side = 0; side < 2; ++side)
      for (Unit* u : teams[side]->units)
        if (auto* a = dynamic_cast<Archer*>(u); a && !a->IsDead()) archers[side].push_back(a);
  }
  ~HeldBattle() {
    CastleArchers::ForgetAll();
    world.reset();
    AssetCache::Clear();
    CampaignData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
  }

  int unitCount() const { return static_cast<int>(game->friendlyTeam->units.size() + game->enemyTeam->units.size()); }

  // Keeps `inFlight` arrows in the air, shot by the armies' own archers at a high angle back
  // over their own army: every arrow meets the hit-boxes of a crowd and is refused by each (its
  // own side), and nobody is hurt, so the armies stand and nothing changes in the window.
  void KeepArrowsInFlight(int inFlight) {
    int flying = 0;
    for (const Arrow* a : Arrow::All()) flying += a->object().activeSelf() && !a->hasStopped;
    for (int tries = 0; flying < inFlight && tries < 200; ++tries) {
      auto& side = archers[nextShooter % 2];
      ++nextShooter;
      if (side.empty()) continue;
      Archer* archer = side[(nextShooter / 2) % side.size()];
      if (archer->IsDead()) continue;
      archer->currentAim = 35 + 20 * engine::Random::Engine().Value();
      archer->drawPower = 1;
      archer->directionToShootArrow = -static_cast<float>(archer->team->direction);
      if (Arrow* arrow = archer->SpawnArrow()) {
        arrow->damage = 0;
        ++flying;
      }
    }
  }
  void ArrowCounts(int& flying, int& stuck) const {
    flying = stuck = 0;
    for (const Arrow* a : Arrow::All()) {
      if (!a->object().activeSelf()) continue;
      (a->hasStopped ? stuck : flying)++;
    }
  }
};

struct StepFigures {
  double battleMicros = 0, rawMicros = 0, allocsPerStep = 0;
  int units = 0, bodies = 0, flying = 0, stuck = 0, built = 0;
  double ratio() const { return rawMicros > 0 ? battleMicros / rawMicros : 0; }
};

// One battle frame with one physics step beside a raw step of a fresh copy of its bodies
// (the copy is stepped once untimed first, so its contacts exist as the battle's do).
StepFigures MeasureHeldBattle(int units, int arrows) {
  StepFigures f;
  HeldBattle battle(units);
  if (!battle.game) return f;
  auto* physics = battle.world->GetSystem<engine::PhysicsWorld>();
  for (int i = 0; i < 50 * 2; ++i) {  // the arrow count reaches its level, arrows lie stuck
    battle.KeepArrowsInFlight(arrows);
    battle.world->Frame(STEP);
  }
  const int unitsBefore = battle.unitCount();
  std::vector<double> ours, raw;
  ours.reserve(STEPS);
  raw.reserve(STEPS);
  uint64_t allocs = 0;
  int flyingSum = 0, stuckSum = 0;
  for (int i = 0; i < STEPS; ++i) {
    battle.KeepArrowsInFlight(arrows);
    int flying = 0, stuck = 0;
    battle.ArrowCounts(flying, stuck);
    flyingSum += flying;
    stuckSum += stuck;

    threadAllocations = 0;
    countThisThread = true;
    double t0 = bench::ThreadSeconds();
    battle.world->Frame(STEP);
    double t1 = bench::ThreadSeconds();
    countThisThread = false;
    allocs += threadAllocations;
    ours.push_back(t1 - t0);

    std::unique_ptr<b2World> copy = bench::CopyOf(physics->box2d());
    copy->Step(static_cast<float>(STEP), engine::PhysicsWorld::VELOCITY_ITERATIONS, engine::PhysicsWorld::POSITION_ITERATIONS);
    t0 = bench::ThreadSeconds();
    copy->Step(static_cast<float>(STEP), engine::PhysicsWorld::VELOCITY_ITERATIONS, engine::PhysicsWorld::POSITION_ITERATIONS);
    t1 = bench::ThreadSeconds();
    raw.push_back(t1 - t0);
  }
  f.battleMicros = bench::Median(ours) * 1e6;
  f.rawMicros = bench::Median(raw) * 1e6;
  f.allocsPerStep = static_cast<double>(allocs) / STEPS;
  f.units = battle.unitCount();
  f.built = f.units - unitsBefore;
  f.bodies = physics->box2d().GetBodyCount();
  f.flying = flyingSum / STEPS;
  f.stuck = stuckSum / STEPS;
  return f;
}

void SetCounters(benchmark::State& state, const StepFigures& f) {
  state.counters["battle_us"] = f.battleMicros;
  state.counters["raw_box2d_us"] = f.rawMicros;
  state.counters["ratio"] = f.ratio();
  state.counters["allocs_per_step"] = f.allocsPerStep;
  state.counters["units"] = f.units;
  state.counters["bodies"] = f.bodies;
  state.counters["arrows_flying"] = f.flying;
  state.counters["arrows_stuck"] = f.stuck;
  state.counters["built_in_window"] = f.built;
}

std::map<int, StepFigures> measured;

void BM_BattleStepBesideRawBox2D(benchmark::State& state) {
  StepFigures f;
  for (auto _ : state) f = MeasureHeldBattle(80, 60);
  if (f.units == 0) {
    state.SkipWithError("the battle did not start");
    return;
  }
  measured[0] = f;
  SetCounters(state, f);
}
BENCHMARK(BM_BattleStepBesideRawBox2D)->Unit(benchmark::kSecond)->Iterations(1);

// The same battle from 50 to 500 units, arrows in proportion (60 to 80 units).
void BM_BattleScaling(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  StepFigures f;
  for (auto _ : state) f = MeasureHeldBattle(units, units * 3 / 4);
  if (f.units == 0) {
    state.SkipWithError("the battle did not start");
    return;
  }
  measured[units] = f;
  SetCounters(state, f);
}
BENCHMARK(BM_BattleScaling)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);

// The same battle drawn in software at 1280x720, one core: the overview a player sees with the
// armies, the castle archers and the arrows (the frame's simulation is not timed).
double battleFrameMillis = 0;
void BM_BattleFrameDrawnAt720p(benchmark::State& state) {
  engine::RenderDevice device;
  if (!bench::OpenOffscreen(device, state)) return;
  std::string error;
  auto renderer = std::make_unique<engine::Renderer>(device.renderer());
  if (!renderer->InitText(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    HeldBattle battle(80);
    if (!battle.game) {
      state.SkipWithError("the battle did not start");
      return;
    }
    auto& render = battle.world->AddSystem<engine::RenderSystem>(*battle.world, *renderer, &device);
    engine::UiSystem::ConnectRenderer(*battle.world, render);
    // On the friendly army, where the arrows fly over it.
    if (const Unit* front = battle.game->friendlyTeam->mostForwardUnit) battle.game->SetCameraPosition(front->x() - 3, 1);
    std::vector<double> samples;
    for (auto _ : state) {
      battle.KeepArrowsInFlight(60);
      battle.world->Frame(1.0 / 60);
      const double t0 = bench::ThreadSeconds();
      device.BeginFrame();
      render.RenderFrame();
      device.Present();
      samples.push_back(bench::ThreadSeconds() - t0);
    }
    battleFrameMillis = bench::Median(samples) * 1e3;
    // To look at what was drawn.
    if (const char* shot = std::getenv("VELORIA_BENCH_SCREENSHOT")) device.SaveScreenshot(shot);
    state.counters["median_ms"] = battleFrameMillis;
    state.counters["kept_items"] = static_cast<double>(renderer->stats().keptItems);
  }
  renderer.reset();
}
BENCHMARK(BM_BattleFrameDrawnAt720p)->Unit(benchmark::kMillisecond)->Iterations(200);

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The battle runner's speed on every level: game seconds per second of the process's CPU
// time (every thread of it, as if it had one core to itself). The slowest level is the figure.
double slowestRunner = 0;
std::string slowestLevel;

void BM_AutoplayEveryLevel(benchmark::State& state) {
  double simulated = 0, cpu = 0;
  for (auto _ : state) {
    slowestRunner = 0;
    for (int n = 1; n <= 12; ++n) {
      engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
      CampaignData::ResetStaticState();
      AutoplayOptions options;
      options.level = "Level" + std::to_string(n);
      options.seed = 1;
      options.maxSeconds = 300;
      options.friendlyCommander = true;
      const double started = ProcessSeconds();
      BattleReport report = RunAutoplayBattle(options);
      const double spent = ProcessSeconds() - started;
      simulated += report.seconds;
      cpu += spent;
      const double speed = spent > 0 ? report.seconds / spent : 0;
      state.counters[options.level] = speed;
      if (slowestRunner == 0 || speed < slowestRunner) {
        slowestRunner = speed;
        slowestLevel = options.level;
      }
      CampaignData::ResetStaticState();
      engine::Store::SetInstance(nullptr);
    }
  }
  state.counters["all_levels"] = cpu > 0 ? simulated / cpu : 0;
}
BENCHMARK(BM_AutoplayEveryLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarksThenReport(argc, argv, [] {
    using bench::Better;
    using bench::ReportFigure;
    if (auto it = measured.find(0); it != measured.end()) {
      const StepFigures& f = it->second;
      ReportFigure("battle step / raw Box2D step (80 units, 60 arrows)", f.ratio(), "x", 2, Better::LOWER);
      ReportFigure("heap allocations per steady battle step", f.allocsPerStep, "", 0, Better::LOWER);
    }
    if (measured.count(50) && measured.count(500)) {
      const StepFigures& small = measured[50];
      const StepFigures& large = measured[500];
      ReportFigure("battle step t(500 units) / t(50 units)", large.battleMicros / small.battleMicros, "x", 12, Better::LOWER);
      ReportFigure("battle step / raw Box2D at 500 units", large.ratio(), "x", 2, Better::LOWER);
    }
    if (battleFrameMillis > 0)
      ReportFigure("battle frame drawn in software at 1280x720", battleFrameMillis, "ms", 8.3, Better::LOWER);
    if (slowestRunner > 0)
      ReportFigure("autoplay battle, slowest level (" + slowestLevel + "), game s per CPU s", slowestRunner, "x", 200,
                   Better::HIGHER);
  });
}
