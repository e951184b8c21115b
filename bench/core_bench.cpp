// The engine core under a battle's load: 1,000 objects whose component works every physics
// step, re-arming timers, and a pool handing out and taking back effects. Reports the time of
// one 50 Hz step (one frame of 0.02 s: the step, the frame hooks, timers, routines) and the heap
// allocations made per step, counted by the replaced global operator new below.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Timers.h"
#include "bench/GoalMain.h"
#include "bench/Goals.h"

// ---- allocation counting ------------------------------------------------------------------
namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> allocatedBytes{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  std::size_t a = static_cast<std::size_t>(align);
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---- the load -----------------------------------------------------------------------------
namespace {
using namespace engine;

// Per-step work of about a unit's size, and a timer re-armed each time it fires (as the
// animation offsets and blood effects of the game do).
struct Ticker : Component {
  bool useTimer = true;
  float value = 1;
  uint64_t fired = 0;
  void OnStart() override {
    if (useTimer) Arm();
  }
  void OnPhysicsStep() override { value = value * 0.999f + 0.001f * static_cast<float>(object().position().x); }
  void Arm() {
    double delay = 0.05 + static_cast<double>(id() % 7) * 0.01;
    Invoke(delay, [this] {
      ++fired;
      Arm();
    });
  }
};

// Game code often captures more than `this`: a unit, an amount. libstdc++'s std::function
// keeps only 16 bytes in place, so these captures (24 bytes) live on the heap.
struct BigCapture : Component {
  enum Kind { REARMED_TIMER, REPEATING_TIMER, ROUTINE } kind = ROUTINE;
  uint64_t fired = 0;
  void OnStart() override {
    Component* self = this;
    double amount = 1.5;
    switch (kind) {
      case REARMED_TIMER: Arm(); break;
      case REPEATING_TIMER:
        InvokeRepeating(0.05, 0.05 + static_cast<double>(id() % 7) * 0.01, [this, self, amount] {
          fired += self != nullptr && amount > 0;
        });
        break;
      case ROUTINE:
        StartRoutine([this, self, amount] {
          fired += self != nullptr && amount > 0;
          return false;  // runs for ever, as a unit's waiting routine would
        });
        break;
    }
  }
  void Arm() {
    Component* self = this;
    double amount = 1.5;
    Invoke(0.05 + static_cast<double>(id() % 7) * 0.01, [this, self, amount] {
      fired += self != nullptr && amount > 0;
      Arm();
    });
  }
};

struct Spark : Component {
  int uses = 0;
  void OnEnable() override { ++uses; }
};

struct CoreLoad {
  SceneRegistry scenes;
  TemplateRegistry templates;
  std::unique_ptr<World> world;
  std::unique_ptr<ObjectPool> pool;
  // Pooled effects in use, oldest first (a ring, so that the bench itself does not allocate).
  std::vector<SceneObject*> ring;
  size_t head = 0, count = 0;
  int perStep = 0;
  uint64_t firedBefore = 0;

  CoreLoad(int objects, bool timers, int poolUsesPerStep) : perStep(poolUsesPerStep) {
    world = std::make_unique<World>();
    world->UseRegistries(scenes, templates);
    templates.Register("Effects/Spark", [](SceneObject& o) { o.AddComponent<Spark>(); });
    for (int i = 0; i < objects; ++i) {
      SceneObject& o = world->CreateObject("Unit");
      o.SetPosition({static_cast<float>(i % 100), -3, 0});
      o.AddComponent<Ticker>().useTimer = timers;
    }
    pool = std::make_unique<ObjectPool>(*world, *templates.Find("Effects/Spark"), 10);
    ring.resize(static_cast<size_t>(3 * perStep + 1));
  }

  void Step() {
    for (int i = 0; i < perStep; ++i) {
      ring[(head + count) % ring.size()] = &pool->Get();
      ++count;
    }
    while (count > static_cast<size_t>(2 * perStep)) {
      ring[head]->SetActive(false);  // back to the pool
      head = (head + 1) % ring.size();
      --count;
    }
    world->Frame(Clock::PHYSICS_STEP);
  }

  uint64_t TimerFires() const {
    uint64_t n = 0;
    std::vector<Ticker*> tickers;
    world->FindComponents<Ticker>(tickers);
    for (auto* t : tickers) n += t->fired;
    std::vector<BigCapture*> holders;
    world->FindComponents<BigCapture>(holders);
    for (auto* h : holders) n += h->fired;
    return n;
  }
};

void RunSteps(benchmark::State& state, CoreLoad& load) {
  for (int i = 0; i < 300; ++i) load.Step();  // warm up: containers reach their working size
  uint64_t fired0 = load.TimerFires();
  uint64_t allocs = 0, bytes = 0;
  for (auto _ : state) {
    // Counted around the step alone, so that the benchmark library's own bookkeeping is not.
    uint64_t a0 = allocations.load(std::memory_order_relaxed), b0 = allocatedBytes.load(std::memory_order_relaxed);
    load.Step();
    allocs += allocations.load(std::memory_order_relaxed) - a0;
    bytes += allocatedBytes.load(std::memory_order_relaxed) - b0;
  }
  double steps = static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] = static_cast<double>(allocs) / steps;
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / steps;
  state.counters["timers_pending"] = static_cast<double>(load.world->timers().pendingCount());
  state.counters["fires_per_step"] = static_cast<double>(load.TimerFires() - fired0) / steps;
}

void BM_CoreStep(benchmark::State& state) {
  CoreLoad load(static_cast<int>(state.range(0)), true, 5);
  RunSteps(state, load);
}
BENCHMARK(BM_CoreStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same without timers and without the pool: what the timers cost on their own.
void BM_CoreStepNoTimers(benchmark::State& state) {
  CoreLoad load(static_cast<int>(state.range(0)), false, 0);
  RunSteps(state, load);
}
BENCHMARK(BM_CoreStepNoTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Timers without the per-step pool traffic.
void BM_CoreStepTimersOnly(benchmark::State& state) {
  CoreLoad load(static_cast<int>(state.range(0)), true, 0);
  RunSteps(state, load);
}
BENCHMARK(BM_CoreStepTimersOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 200 components with 24-byte captures, beside 1,000 plain tickers without timers.
void BM_CoreStepBigCaptures(benchmark::State& state) {
  CoreLoad load(1000, false, 0);
  for (int i = 0; i < 200; ++i) {
    SceneObject& o = load.world->CreateObject("Holder");
    o.AddComponent<BigCapture>().kind = static_cast<BigCapture::Kind>(state.range(0));
  }
  RunSteps(state, load);
  state.SetLabel(state.range(0) == BigCapture::REARMED_TIMER     ? "re-armed timers"
                 : state.range(0) == BigCapture::REPEATING_TIMER ? "repeating timers"
                                                                 : "routines");
}
BENCHMARK(BM_CoreStepBigCaptures)
    ->Arg(BigCapture::REARMED_TIMER)
    ->Arg(BigCapture::REPEATING_TIMER)
    ->Arg(BigCapture::ROUTINE)
    ->Unit(benchmark::kMicrosecond);

// The timer queue alone: 1,000 timers, each re-armed when it fires (delays 0.05 to 0.11 s),
// one 50 Hz step of the clock per iteration. The step's cost must follow what fires, not what
// waits.
double timerStepMicros = 0;
void BM_ThousandReArmedTimers(benchmark::State& state) {
  Timers timers;
  double now = 0;
  uint64_t fired = 0;
  std::vector<std::function<void()>> rearm(1000);
  for (size_t i = 0; i < rearm.size(); ++i) {
    const double delay = 0.05 + static_cast<double>(i % 7) * 0.01;
    rearm[i] = [&, i, delay] {
      ++fired;
      timers.Add(nullptr, now + delay, -1, false, rearm[i]);
    };
    timers.Add(nullptr, delay, -1, false, rearm[i]);
  }
  for (int i = 0; i < 100; ++i) {
    now += 0.02;
    timers.Fire(now, now);
  }
  std::vector<double> samples;
  samples.reserve(20000);
  const uint64_t fired0 = fired;
  for (auto _ : state) {
    const double t0 = bench::ThreadSeconds();
    now += 0.02;
    timers.Fire(now, now);
    samples.push_back(bench::ThreadSeconds() - t0);
  }
  timerStepMicros = bench::Median(samples) * 1e6;
  state.counters["median_us"] = timerStepMicros;
  state.counters["fires_per_step"] = static_cast<double>(fired - fired0) / static_cast<double>(state.iterations());
  state.counters["pending"] = static_cast<double>(timers.pendingCount());
}
BENCHMARK(BM_ThousandReArmedTimers)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarksThenReport(argc, argv, [] {
    if (timerStepMicros > 0)
      bench::ReportFigure("1,000 re-armed timers, one step", timerStepMicros, "us", 50, bench::Better::LOWER);
  });
}
