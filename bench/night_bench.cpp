// The cost of a night at its fullest: 300 undead on the field against a full army (40 places
// of population) around the statue, rain falling and lightning striking. Each night frame (one
// 50 Hz step) is timed beside a raw Box2D step of a copy of the same bodies, by thread CPU
// time; the ratio of the medians is the figure. Then one frame of that night is drawn at
// 1280x720 by the software rasteriser, as the headless runner draws it.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/Box2DCopy.h"
#include "bench/Goals.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/modes/nights/EndlessRotlings.h"
#include "game/modes/nights/EndlessRotlingsData.h"
#include "game/modes/nights/NightMode.h"
#include "game/progress/CampaignData.h"
#include "game/services/GameStartup.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"

namespace {
using namespace veloria;

// Both sides of the ratio use this step: World::Frame and the raw Box2D Step advance by the same
// simulated time, so their costs can be compared.
constexpr double STEP = 0.02;
// The number of spawns asked for. A spawn that gives null is passed over, so the "units" counter
// tells how many there really are.
constexpr int UNDEAD = 300;

// Sets up the whole night in its constructor and takes it down in its destructor. The store,
// campaign state, hooks, random engine and asset cache it touches are shared by the whole process,
// so two nights must not be alive at once. A null game after construction means the setup failed.
struct FullNight {
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  SkirmishHooks hooks;
  Game* game = nullptr;

  FullNight() {
    engine::ClipLibrary::Global().HoldMusicRendering(true);
    // The store is replaced before the campaign is reset and begun, so the new campaign works on a
    // fresh MemoryStore and not on whatever was installed before.
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    EndlessRotlingsData::StartNewEndlessRotlingsCampaign();
    // Only a pointer to the member is handed over, which is why the destructor sets it back to
    // null before hooks dies.
    BattleHooks::Set(&hooks);
    // A fixed seed makes the random heights drawn for the undead below repeatable between runs.
    engine::Random::Engine().Seed(7);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    RegisterGameClasses();
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    RegisterNightTemplates(templates);
    Game::levelToLoad = "Endless Rotlings/EndlessRotlings";
    BuildBattleScene(*world);
    world->Frame(1.0 / 60);
    game = world->FindComponent<Game>();
    EndlessRotlings* night = EndlessRotlings::Current();
    // A constructor can't return a failure, so a null game stands for it, even when only the night
    // is missing. The object still counts as built, and its destructor cleans up as usual.
    if (!game || !night) {
      game = nullptr;
      return;
    }
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
    world->Frame(STEP);
    night->CancelTimers();  // the night's own wave is replaced by the crowd below
    Team& army = *game->friendlyTeam;
    const Unit::Type mix[] = {Unit::MINER, Unit::ARCHER, Unit::HOPLAN, Unit::BLADEKIN, Unit::ARCHER, Unit::HEXMAR};
    // Population ends this loop, not a head count. ARCHER stands twice among the six, so each full
    // round of the mix builds two archers and one of each other type.
    for (int i = 0; army.population < Game::POPULATION_LIMIT; ++i) army.BuildUnit(mix[i % 6], true);
    const Unit::Type undead[] = {Unit::ZOMBIE, Unit::ZOMBIE_RISER, Unit::ZOMBIE_THROWER, Unit::ZOMBIE_RUNNER,
                                 Unit::ZOMBIE_TANK, Unit::ZOMBIE_RISER_CRAWLER};
    // Six types in turn make 50 spawns of each. The crowd is spread from x = 6 to 6 + 0.09 * 299 =
    // 32.91, and a random value of 0.5 puts a unit at y = -2.4 - 1.15 = -3.55.
    for (int i = 0; i < UNDEAD; ++i) {
      Unit* u = night->SpawnUnit(undead[i % 6]);
      if (u) u->SetPosition({6.0f + 0.09f * static_cast<float>(i), -2.4f - 2.3f * engine::Random::Engine().Value(), 0});
    }
    // 150 steps of 0.02 are 3 seconds of battle, run before anything is timed.
    for (int i = 0; i < 50 * 3; ++i) world->Frame(STEP);  // into the fight
  }
  // The world goes while the cache, store and hooks are still in place, so objects being destroyed
  // can still reach them; the shared state is cleared after it.
  ~FullNight() {
    CastleArchers::ForgetAll();
    world.reset();
    AssetCache::Clear();
    CampaignData::ResetStaticState();
    engine::Store::SetInstance(nullptr);
    BattleHooks::Set(nullptr);
  }
  // Follows game without a check, so call it only once game is known not to be null. Counts what
  // both teams list at that moment.
  int Units() const { return static_cast<int>(game->friendlyTeam->units.size() + game->enemyTeam->units.size()); }
};

// Carry the medians from the benchmarks to main. Zero means that the benchmark was filtered out or
// failed, and main then prints no figure for it.
double stepRatio = 0, frameMillis = 0;

// The night is built inside the single iteration, so the time the library prints covers setup,
// copying and all 400 frames. The counters hold the real result.
void BM_NightStepBesideRawBox2D(benchmark::State& state) {
  for (auto _ : state) {
    FullNight night;
    if (!night.game) {
      state.SkipWithError("the night did not start");
      return;
    }
    auto* physics = night.world->GetSystem<engine::PhysicsWorld>();
    std::vector<double> ours, raw;
    for (int i = 0; i < 400; ++i) {
      double t0 = bench::ThreadSeconds();
      night.world->Frame(STEP);
      ours.push_back(bench::ThreadSeconds() - t0);
      // Copied afresh after each frame, outside both timed spans, so the raw step works on the
      // bodies as the battle has just left them.
      std::unique_ptr<b2World> copy = bench::CopyOf(physics->box2d());
      // An untimed step first: a new b2World has no contacts yet, and its first step has to find
      // and create them all. The second step is the ordinary one.
      copy->Step(static_cast<float>(STEP), engine::PhysicsWorld::VELOCITY_ITERATIONS, engine::PhysicsWorld::POSITION_ITERATIONS);
      t0 = bench::ThreadSeconds();
      copy->Step(static_cast<float>(STEP), engine::PhysicsWorld::VELOCITY_ITERATIONS, engine::PhysicsWorld::POSITION_ITERATIONS);
      raw.push_back(bench::ThreadSeconds() - t0);
    }
    // Medians keep a few unusually slow frames from moving the figure. As an example, 500 us
    // against 250 us gives a ratio of 2.
    const double oursUs = bench::Median(ours) * 1e6, rawUs = bench::Median(raw) * 1e6;
    stepRatio = rawUs > 0 ? oursUs / rawUs : 0;
    state.counters["night_us"] = oursUs;
    state.counters["raw_box2d_us"] = rawUs;
    state.counters["ratio"] = stepRatio;
    state.counters["units"] = night.Units();
    state.counters["bodies"] = physics->box2d().GetBodyCount();
  }
}
BENCHMARK(BM_NightStepBesideRawBox2D)->Unit(benchmark::kSecond)->Iterations(1);

// The world is not stepped inside the loop, so the 60 iterations draw the same moment of the
// battle. The night is built before the loop and stays out of the timing.
void BM_NightFrameDrawn1280x720(benchmark::State& state) {
  FullNight night;
  if (!night.game) {
    state.SkipWithError("the night did not start");
    return;
  }
  engine::RenderDevice device;
  engine::RenderDeviceDef def;
  def.headless = true;
  def.width = 1280;
  def.height = 720;
  std::string error;
  if (!device.Open(def, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Renderer renderer(device.renderer());
  if (!renderer.InitText(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  renderer.SetSoftwareRasteriser(true);
  auto& render = night.world->AddSystem<engine::RenderSystem>(*night.world, renderer, &device);
  engine::UiSystem::ConnectRenderer(*night.world, render);
  night.game->SetCameraPosition(8, 1);  // the thick of it
  std::vector<double> frames;
  for (auto _ : state) {
    // Present belongs inside the timed span, because the software rasteriser does its queued
    // drawing when it is flushed there.
    const double t0 = bench::ThreadSeconds();
    device.BeginFrame();
    render.RenderFrame();
    device.Present();
    frames.push_back(bench::ThreadSeconds() - t0);
  }
  frameMillis = bench::Median(frames) * 1e3;
  state.counters["frame_ms"] = frameMillis;
  state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  state.counters["kept_items"] = static_cast<double>(renderer.stats().keptItems);
}
BENCHMARK(BM_NightFrameDrawn1280x720)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // With repetitions each run overwrites the value, so the last one is reported.
  if (stepRatio > 0)
    bench::ReportFigure("night step / raw Box2D step (300 undead, full army)", stepRatio, "x", 2, bench::Better::LOWER);
  if (frameMillis > 0)
    bench::ReportFigure("night frame drawn at 1280x720 in software", frameMillis, "ms", 16.7, bench::Better::LOWER);
  benchmark::Shutdown();
  return 0;
}
