// A battle's worth of arrows: 60 in flight at all times under gravity over a crowd of 80 unit
// hit-boxes (each pushed like a running unit every 50 Hz step). An arrow that strikes a hit-box
// or falls below its lane is shot again at once, so the count never drops. Run through our
// Body / BoxCollider layer in a World, through raw Box2D with a contact listener, and with the
// game's own Arrow component from its effect template; the ratio of the first two is printed.
// Heap allocations per step are counted at malloc level (Box2D's own included).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/units/ArcherClasses.h"
#include "game/units/Arrow.h"
#include "game/units/EffectTemplates.h"

#include "bench/MallocCounter.h"

namespace {
using namespace engine;

// Each benchmark builds its own world, places the crowd first, then hands Measure a function that
// advances one step of 1/50 s and shoots spent arrows again. Push, StartPlace and NextShot supply
// the random load, so the layer and raw Box2D runs draw from the same ranges and their times can
// be compared. Measure turns the shared hit, landing and allocation counts into per-step figures.
// RatioReporter keeps one time per benchmark while the console table prints, and main divides the
// two once all runs are over.
constexpr int UNITS = 80;
constexpr int ARROWS = 60;
constexpr uint16_t HITBOX = veloria::Arrow::HITBOX_CATEGORY;
constexpr uint16_t PROJECTILE = veloria::Arrow::PROJECTILE_CATEGORY;
constexpr float DRAG = 4.0f;
constexpr float DT = static_cast<float>(Clock::PHYSICS_STEP);
constexpr float LANE = -3.5f;

// A random force plus a spring towards x = 0 and y = -3.5 that keeps the crowd together. At x = 10
// the spring adds -20 to the x force; at y = -2.5 it adds -8 to the y force.
b2Vec2 Push(Random& random, b2Vec2 at) {
  return {random.Range(-50.0f, 50.0f) - 2.0f * at.x, random.Range(-30.0f, 30.0f) - 8.0f * (at.y + 3.5f)};
}
Vec3 StartPlace(Random& random) { return {random.Range(-15.0f, 15.0f), random.Range(-4.7f, -2.3f), 0}; }

// Where and how an arrow is (re)shot: from behind the crowd's left edge, up and forward.
struct Shot {
  Vec2 from, velocity;
};
// Shots start at y = -2.6, which is 0.9 above LANE, so a fresh arrow is not taken for a landed
// one. Braced lists evaluate from left to right, which fixes the order of the random draws.
Shot NextShot(Random& random) {
  return {{random.Range(-22.0f, -16.0f), LANE + 0.9f}, {random.Range(11.0f, 15.0f), random.Range(2.0f, 5.5f)}};
}

struct Counters {
  uint64_t hits = 0, landings = 0;
};

// Draws a new force in each physics step, as the raw benchmark does before its Step. AddCrowd must
// set random before the first step runs.
struct Pusher : Component {
  Random* random = nullptr;
  Body* body = nullptr;
  void OnStart() override { body = GetComponent<Body>(); }
  void OnPhysicsStep() override {
    Vec2 p = body->position();
    b2Vec2 f = Push(*random, b2Vec2(p.x, p.y));
    body->AddForce({f.x, f.y});
  }
};

void AddCrowd(World& world, Random& random) {
  for (int i = 0; i < UNITS; ++i) {
    SceneObject& o = world.CreateObject("Unit");
    o.SetPosition(StartPlace(random));
    BodyDef def;
    def.gravityScale = 0;
    def.linearDrag = DRAG;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    SceneObject& hit = world.CreateObject("HitBox", &o);
    auto& box = hit.AddComponent<BoxCollider>(Vec2{0.5f, 1.15f}, Vec2{0, 0.58f}, true);
    // Hit-boxes and arrow tips each mask only the other's category, so units do not trigger on
    // units nor arrows on arrows.
    box.categoryBits = HITBOX;
    box.maskBits = PROJECTILE;
    o.AddComponent<Pusher>().random = &random;
  }
}

// The layer's arrow: shot again when it strikes or lands.
struct LoopingArrow : Component {
  Random* random = nullptr;
  Counters* counters = nullptr;
  Body* body = nullptr;
  // Needs body, which OnStart fetches before the first shot. Setting the velocity outright drops
  // whatever speed the last flight ended with.
  void Shoot() {
    Shot s = NextShot(*random);
    body->SetPosition(s.from);
    body->SetVelocity(s.velocity);
  }
  void OnStart() override {
    body = GetComponent<Body>();
    Shoot();
  }
  void OnPhysicsStep() override {
    if (body->position().y < LANE) {
      ++counters->landings;
      Shoot();
    }
  }
  void OnTriggerContact(BoxCollider&) override {
    ++counters->hits;
    Shoot();
  }
};

// Runs the warm-up unmeasured, then times one step per iteration. The allocation counter covers
// all threads, so it is read right before and after each step to leave out what happens between
// steps.
template <class Step>
void Measure(benchmark::State& state, const Counters& c, Step&& step) {
  for (int i = 0; i < 200; ++i) step();  // warm up: the arrows spread over their flight
  uint64_t allocs = 0;
  // The warm-up has already raised these counts; subtracting the start values leaves only the
  // measured steps.
  const uint64_t h0 = c.hits, l0 = c.landings;
  for (auto _ : state) {
    uint64_t a0 = allocations.load(std::memory_order_relaxed);
    step();
    allocs += allocations.load(std::memory_order_relaxed) - a0;
  }
  const double steps = static_cast<double>(state.iterations());
  // Where malloc is not replaced the figure is left out, rather than shown as a misleading zero.
  if (COUNTING) state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
  state.counters["hits_per_step"] = static_cast<double>(c.hits - h0) / steps;
  state.counters["landings_per_step"] = static_cast<double>(c.landings - l0) / steps;
}

void BM_OurLayer(benchmark::State& state) {
  World world;
  world.AddSystem<PhysicsWorld>();
  // The same seed in all three benchmarks, with the crowd drawn first, gives the units the same
  // starting places.
  Random random(11);
  Counters counters;
  AddCrowd(world, random);
  for (int i = 0; i < ARROWS; ++i) {
    SceneObject& o = world.CreateObject("Arrow");
    BodyDef def;
    def.mass = 0.1f;
    def.bullet = true;
    o.AddComponent<Body>(def);
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.55f, 0.075f}, Vec2{0.14f, 0}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    auto& a = o.AddComponent<LoopingArrow>();
    a.random = &random;
    a.counters = &counters;
  }
  Measure(state, counters, [&] { world.Frame(Clock::PHYSICS_STEP); });
}

// Only notes the struck bodies: Box2D locks the world during Step, so an arrow cannot be moved
// from inside the callback. An arrow that meets two hit-boxes in one step is listed twice and
// counts as two hits.
struct Listener : b2ContactListener {
  std::vector<b2Body*> struck;
  void BeginContact(b2Contact* c) override {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    // Either fixture may be the arrow; the filters let only a hit-box and an arrow meet, so if A
    // is not the arrow, B is.
    b2Fixture* arrow = a->GetFilterData().categoryBits == PROJECTILE ? a : b;
    struck.push_back(arrow->GetBody());
  }
};

void BM_RawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(PhysicsWorld::DEFAULT_GRAVITY.x, PhysicsWorld::DEFAULT_GRAVITY.y));
  world.SetAllowSleeping(false);
  Listener listener;
  // Room for 240 entries up front, and clear() keeps it, so noting hits within that number adds no
  // allocation to the measured steps.
  listener.struck.reserve(ARROWS * 4);
  world.SetContactListener(&listener);
  Random random(11);
  Counters counters;
  std::vector<b2Body*> units, arrows;
  for (int i = 0; i < UNITS; ++i) {
    Vec3 at = StartPlace(random);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(at.x, at.y);
    bd.gravityScale = 0;
    bd.linearDamping = DRAG;
    bd.fixedRotation = true;
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    // SetAsBox takes half sizes: 0.25 by 0.575 is the layer's 0.5 by 1.15 box.
    box.SetAsBox(0.25f, 0.575f, b2Vec2(0, 0.58f), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    fd.filter.categoryBits = HITBOX;
    fd.filter.maskBits = PROJECTILE;
    body->CreateFixture(&fd);
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    md.I = 0;
    body->SetMassData(&md);
    units.push_back(body);
  }
  auto shoot = [&](b2Body* b) {
    Shot s = NextShot(random);
    b->SetTransform(b2Vec2(s.from.x, s.from.y), 0);
    b->SetLinearVelocity(b2Vec2(s.velocity.x, s.velocity.y));
  };
  for (int i = 0; i < ARROWS; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.bullet = true;
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(0.275f, 0.0375f, b2Vec2(0.14f, 0), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.isSensor = true;
    fd.filter.categoryBits = PROJECTILE;
    fd.filter.maskBits = HITBOX;
    body->CreateFixture(&fd);
    // Must follow CreateFixture, which works out the mass from the density: 0.55 * 0.075 * 1 is
    // about 0.041, and this replaces it with 0.1.
    b2MassData md;
    md.mass = 0.1f;
    md.center.SetZero();
    md.I = 0.1f / 6;
    body->SetMassData(&md);
    shoot(body);
    arrows.push_back(body);
  }
  Measure(state, counters, [&] {
    for (b2Body* b : units) b->ApplyForceToCenter(Push(random, b->GetPosition()), true);
    world.Step(DT, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
    // Hits come before landings: a struck arrow is back above the lane by the time the landing
    // test runs, so it is not counted again there.
    for (b2Body* b : listener.struck) {
      ++counters.hits;
      shoot(b);
    }
    // Without this the next step would shoot these arrows again and count their hits twice.
    listener.struck.clear();
    for (b2Body* b : arrows)
      if (b->GetPosition().y < LANE) {
        ++counters.landings;
        shoot(b);
      }
  });
}

// The game's arrow (effect template "Arrow": body, trigger, look, Arrow component) in flight
// over the crowd: its per-frame lane test and rotation, the trigger filter (no unit behind the
// hit-boxes, so every arrow lands), its stop, and the pool taking it back.
void BM_GameArrows(benchmark::State& state) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  World world;
  world.UseRegistries(scenes, templates);
  world.AddSystem<PhysicsWorld>();
  veloria::RegisterArcherClasses();
  veloria::EffectTemplates::LoadFiles(templates, {ContentFile::Load(ContentRoot() / "effects" / "Arrow.json")});
  Random random(11);
  Counters counters;
  AddCrowd(world, random);
  ObjectPool pool(world, *templates.Find("Effects/Arrow"), ARROWS + 10);
  std::vector<veloria::Arrow*> flying;
  auto shoot = [&] {
    SceneObject& o = pool.Get();
    auto* a = o.GetComponent<veloria::Arrow>();
    Shot s = NextShot(random);
    a->launchY = LANE;
    o.SetPosition({s.from.x, s.from.y, 0});
    a->doesStickIn = false;  // straight back to the pool
    a->Init(s.velocity, 1, nullptr);
    a->rigidbody2d->SetVelocity(s.velocity);
    return a;
  };
  for (int i = 0; i < ARROWS; ++i) flying.push_back(shoot());
  // Nothing here raises counters.hits, so hits_per_step reads 0 for this benchmark.
  Measure(state, counters, [&] {
    world.Frame(Clock::PHYSICS_STEP);
    // Taken by reference so that the new arrow replaces the stopped one in its slot, which keeps
    // 60 tracked.
    for (auto& a : flying)
      if (a->hasStopped) {
        ++counters.landings;
        a = shoot();
      }
  });
}

// The reporter's times come in the unit set here, and main prints them as "us", so the first two
// must stay in microseconds.
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameArrows)->Unit(benchmark::kMicrosecond);

// Keeps one time per function name. With repetitions each single run overwrites the last until the
// median arrives, and from then on the median stays; without repetitions the single run's time is
// used.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  std::map<std::string, bool> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      std::string key = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        times[key] = r.GetAdjustedRealTime();
        medians[key] = true;
      } else if (r.run_type == Run::RT_Iteration && !medians[key]) {
        times[key] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ours = reporter.times.find("BM_OurLayer");
  auto raw = reporter.times.find("BM_RawBox2D");
  // A filter on the command line or a failed run can leave either time out; then no ratio is
  // printed. The test for zero guards the division.
  if (ours != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
    std::printf("60 arrows over 80 hit-boxes: our layer %.1f us, raw Box2D %.1f us per step, ratio %.2f\n",
                ours->second, raw->second, ours->second / raw->second);
  benchmark::Shutdown();
  return 0;
}
