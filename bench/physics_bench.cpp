// The cost of our physics layer: 80 units (dynamic bodies with a sensor hit-box each, filtered
// so hit-boxes never pair) pushed by a random force every 50 Hz step, once through our
// Body / BoxCollider components in a World, once as a raw Box2D world of the same bodies.
// Both run in the same process and the ratio is printed at the end. Heap allocations per step
// are counted at malloc level, so Box2D's own allocations are seen too.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

// ---- allocation counting ------------------------------------------------------------------
// Box2D allocates with malloc, not operator new: interpose malloc itself (glibc). Under the
// sanitizers their own allocator must stay in charge, so nothing is counted there.
#include "bench/MallocCounter.h"

namespace {
using namespace engine;

constexpr int UNITS = 80;
constexpr uint16_t HITBOX = 0x0002;
constexpr uint16_t PROJECTILE = 0x0004;
constexpr float MASS = 1.0f;
constexpr float DRAG = 4.0f;
constexpr float DT = static_cast<float>(Clock::PHYSICS_STEP);

// A random push like a unit's run force, with a pull back to the middle of the field so the
// crowd stays together for the whole run.
b2Vec2 Push(Random& random, b2Vec2 at) {
  return {random.Range(-50.0f, 50.0f) - 2.0f * at.x, random.Range(-30.0f, 30.0f) - 8.0f * (at.y + 3.5f)};
}

Vec3 StartPlace(Random& random) { return {random.Range(-15.0f, 15.0f), random.Range(-4.7f, -2.3f), 0}; }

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

template <class Step>
void Measure(benchmark::State& state, Step&& step) {
  for (int i = 0; i < 200; ++i) step();  // warm up
  uint64_t allocs = 0;
  for (auto _ : state) {
    uint64_t a0 = allocations.load(std::memory_order_relaxed);
    step();
    allocs += allocations.load(std::memory_order_relaxed) - a0;
  }
  if (COUNTING) state.counters["allocs_per_step"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_OurLayer(benchmark::State& state) {
  World world;
  world.AddSystem<PhysicsWorld>();
  Random random(11);
  for (int i = 0; i < UNITS; ++i) {
    SceneObject& o = world.CreateObject("Unit");
    o.SetPosition(StartPlace(random));
    BodyDef def;
    def.mass = MASS;
    def.gravityScale = 0;
    def.linearDrag = DRAG;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& hit = o.AddComponent<BoxCollider>(Vec2{0.6f, 1.2f}, Vec2{0, 0.6f}, true);
    hit.categoryBits = HITBOX;
    hit.maskBits = state.range(0) ? PROJECTILE : BoxCollider::ALL_CATEGORIES;
    if (!state.range(0)) hit.categoryBits = BoxCollider::DEFAULT_CATEGORY;
    o.AddComponent<Pusher>().random = &random;
  }
  Measure(state, [&] { world.Frame(Clock::PHYSICS_STEP); });
  state.counters["contacts"] = world.GetSystem<PhysicsWorld>()->box2d().GetContactCount();
}

void BM_RawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(PhysicsWorld::DEFAULT_GRAVITY.x, PhysicsWorld::DEFAULT_GRAVITY.y));
  world.SetAllowSleeping(false);
  Random random(11);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < UNITS; ++i) {
    Vec3 at = StartPlace(random);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(at.x, at.y);
    bd.gravityScale = 0;
    bd.linearDamping = DRAG;
    bd.fixedRotation = true;
    bd.allowSleep = false;
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.6f, b2Vec2(0, 0.6f), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0;
    fd.friction = 0;
    fd.isSensor = true;
    fd.filter.categoryBits = state.range(0) ? HITBOX : 0x0001;
    fd.filter.maskBits = state.range(0) ? PROJECTILE : 0xFFFF;
    body->CreateFixture(&fd);
    b2MassData md;
    md.mass = MASS;
    md.center.SetZero();
    md.I = 0;
    body->SetMassData(&md);
    bodies.push_back(body);
  }
  Measure(state, [&] {
    for (b2Body* b : bodies) b->ApplyForceToCenter(Push(random, b->GetPosition()), true);
    world.Step(DT, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
  });
  state.counters["contacts"] = world.GetContactCount();
}

// An arrow from the pool: back to the pool at its first hit or when it lands.
struct PooledArrow : Component {
  uint64_t* hits = nullptr;
  void OnPhysicsStep() override {
    if (object().position().y < -6) object().SetActive(false);
  }
  void OnTriggerContact(BoxCollider&) override {
    ++*hits;
    object().SetActive(false);
  }
};

// The same crowd with arrows fired from a pool of 20 every fifth step: the pool's
// deactivate / reactivate path and trigger delivery, with their allocations per step.
void BM_OurLayerWithPooledArrows(benchmark::State& state) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  World world;
  world.UseRegistries(scenes, templates);
  world.AddSystem<PhysicsWorld>();
  Random random(11);
  for (int i = 0; i < UNITS; ++i) {
    SceneObject& o = world.CreateObject("Unit");
    o.SetPosition(StartPlace(random));
    BodyDef def;
    def.mass = MASS;
    def.gravityScale = 0;
    def.linearDrag = DRAG;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& hit = o.AddComponent<BoxCollider>(Vec2{0.6f, 1.2f}, Vec2{0, 0.6f}, true);
    hit.categoryBits = HITBOX;
    hit.maskBits = PROJECTILE;
    o.AddComponent<Pusher>().random = &random;
  }
  uint64_t hits = 0;
  templates.Register("Effects/Arrow", [&hits](SceneObject& o) {
    BodyDef def;
    def.fixedRotation = true;
    o.AddComponent<Body>(def);
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.3f, 0.1f}, Vec2{}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    o.AddComponent<PooledArrow>().hits = &hits;
  });
  ObjectPool pool(world, *templates.Find("Effects/Arrow"), 20);
  int step = 0;
  Measure(state, [&] {
    if (++step % 5 == 0) {
      SceneObject& arrow = pool.Get();
      Body& body = *arrow.GetComponent<Body>();
      body.SetPosition({random.Range(-20.0f, -15.0f), -3.5f});
      body.SetVelocity({random.Range(10.0f, 15.0f), random.Range(2.0f, 5.0f)});
    }
    world.Frame(Clock::PHYSICS_STEP);
  });
  state.counters["pool_size"] = pool.size();
  state.counters["hits_per_arrow"] = static_cast<double>(hits) / static_cast<double>(step / 5);
}
BENCHMARK(BM_OurLayerWithPooledArrows)->Unit(benchmark::kMicrosecond);

// Arg 1: hit-boxes filtered as the game makes them; arg 0: plain sensors, which pair with each
// other (the cost the filtering avoids).
BENCHMARK(BM_OurLayer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2D)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Keeps the time per step of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  std::map<std::string, bool> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median is kept, else the single run.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      std::string key = r.run_name.function_name + "/" + r.run_name.args;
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
  for (const char* arg : {"1", "0"}) {
    auto ours = reporter.times.find(std::string("BM_OurLayer/") + arg);
    auto raw = reporter.times.find(std::string("BM_RawBox2D/") + arg);
    if (ours == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0) continue;
    std::printf("%s hit-boxes: our layer %.1f us, raw Box2D %.1f us per step, ratio %.2f\n",
                arg[0] == '1' ? "filtered" : "unfiltered", ours->second, raw->second, ours->second / raw->second);
  }
  benchmark::Shutdown();
  return 0;
}
