// The cost of animating a full battle: 300 humanoid figures updated, posed and (optionally)
// drawn into shape lists each frame, without rendering; and the same crowd rendered offscreen.
// The replaced operator new/delete pair below is malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include "bench/GoalMain.h"
#include "bench/Goals.h"
#include "bench/Offscreen.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

// Heap allocations made while a frame loop runs: a steady-state frame must make none.
namespace {
long allocations = 0;
bool countAllocations = false;
}  // namespace
void* operator new(std::size_t n) {
  if (countAllocations) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// Runs `frame` in the benchmark loop and reports the allocations per frame.
template <class Frame>
// Returns the median frame in milliseconds of thread CPU time.
double Measure(benchmark::State& bench, Frame frame) {
  for (int i = 0; i < 30; ++i) frame();  // warm-up: pools and buffers reach their size
  allocations = 0;
  countAllocations = true;
  std::vector<double> samples;
  for (auto _ : bench) {
    const double t0 = ::bench::ThreadSeconds();
    frame();
    benchmark::ClobberMemory();
    samples.push_back(::bench::ThreadSeconds() - t0);
  }
  countAllocations = false;
  bench.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(bench.iterations());
  const double median = ::bench::Median(samples) * 1e3;
  bench.counters["median_ms"] = median;
  return median;
}

constexpr int FIGURES = 300;
constexpr float FRAME = 1.0f / 60.0f;

struct Figure {
  Skeleton skeleton;
  AnimationState state;
  ShapeList shapes;
  explicit Figure(const std::shared_ptr<const SkeletonData>& data) : skeleton(data), state(data) {}
};

std::shared_ptr<const SkeletonData> Data() {
  static std::shared_ptr<const SkeletonData> data = [] {
    std::string error;
    auto d = SkeletonLoader::LoadFile(std::string(VELORIA_CONTENT_DIR) + "/skeletons/humanoid.json", error);
    if (!d) fprintf(stderr, "%s\n", error.c_str());
    return std::shared_ptr<const SkeletonData>(d);
  }();
  return data;
}

// A battle's mix: runners, fighters with a guard overlay on some, standers, miners.
std::vector<std::unique_ptr<Figure>> Battle(float timeScale) {
  static const char* const BODY[] = {"Run", "Attack1", "Stand", "Walk", "Mine", "Attack2", "Run-Block", "Idle"};
  static const char* const SKINS[] = {"Bladekin", "Archer", "Miner", "Hoplan", "Hexmar", "Giant"};
  auto data = Data();
  std::vector<std::unique_ptr<Figure>> figures;
  int hits = 0;
  for (int i = 0; i < FIGURES; ++i) {
    auto f = std::make_unique<Figure>(data);
    f->skeleton.SetSkin(SKINS[i % 6]);
    f->skeleton.SetFlipX(i % 2 == 1);
    TrackEntry* e = f->state.SetAnimation(0, BODY[i % 8], true);
    e->SetTrackTime(0.013 * i);
    e->timeScale = timeScale * (1 + 0.1f * (i % 7));
    if (i % 5 == 0) f->state.SetAnimation(1, "Block", true);
    f->state.AddEventListener([&hits](TrackEntry&, const Event&) { benchmark::DoNotOptimize(++hits); });
    figures.push_back(std::move(f));
  }
  return figures;
}

void BM_Update300Figures(benchmark::State& bench) {
  auto figures = Battle(1);
  Measure(bench, [&] {
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
    }
  });
  bench.counters["us_per_figure"] = benchmark::Counter(static_cast<double>(FIGURES) * bench.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Update300Figures)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDraw300Figures(benchmark::State& bench) {
  auto figures = Battle(1);
  const Palette& palette = Palette::Neutral();
  size_t shapes = 0;
  Measure(bench, [&] {
    shapes = 0;
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
      f->shapes.Clear();
      f->skeleton.Draw(f->shapes, palette);
      shapes += f->shapes.shapes.size();
    }
  });
  bench.counters["shapes_per_frame"] = static_cast<double>(shapes);
}
BENCHMARK(BM_UpdateAndDraw300Figures)->Unit(benchmark::kMicrosecond);

// Every figure at a time scale of 10,000: each frame passes hundreds of loops and their events.
void BM_Update300FiguresAtTenThousandTimes(benchmark::State& bench) {
  auto figures = Battle(10000);
  Measure(bench, [&] {
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
    }
  });
}
BENCHMARK(BM_Update300FiguresAtTenThousandTimes)->Unit(benchmark::kMicrosecond);

// The whole picture: 300 figures as scene objects (animation components and their renderers),
// animated, collected, tessellated and rasterised offscreen at 1280x720 each frame.
double figuresFrameMillis = 0;
void BM_AnimateAndRender300FiguresAt720p(benchmark::State& bench) {
  RenderDevice device;
  if (!::bench::OpenOffscreen(device, bench)) return;
  {
    Renderer renderer(device.renderer());
    World world;
    auto& render = world.AddSystem<RenderSystem>(world, renderer, &device);
    SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    const Palette* palettes[2] = {SkeletonLibrary::Global().FindPalette("player"),
                                  SkeletonLibrary::Global().FindPalette("enemy")};
    const char* animations[] = {"Run", "Attack1", "Walk", "Stand", "Block", "Idle"};
    for (int i = 0; i < FIGURES; ++i) {
      SceneObject& o = world.CreateObject("Figure");
      bool enemy = i % 2 == 1;
      float depth = static_cast<float>((i * 7) % 11) / 10.0f;
      o.SetLocalPosition({-8.5f + (i % 30) * 0.6f, -4.5f + depth * 2.5f + (i / 30) * 0.05f, depth});
      float scale = 0.9f - depth * 0.3f;
      o.SetLocalScale(Vec3{enemy ? -scale : scale, scale, 1});
      auto& figure = SkeletonAnimation::AddTo(o, Data(), palettes[enemy]);
      figure.skeleton().SetSkin(enemy ? "BladekinEnemy" : "Bladekin");
      figure.state().SetAnimation(0, animations[i % 6], true);
      figure.Advance(0.037f * i);
    }
    figuresFrameMillis = Measure(bench, [&] {
      world.Frame(FRAME);
      device.BeginFrame();
      render.RenderFrame();
      device.Present();
    });
    bench.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    bench.counters["reused_shapes"] = static_cast<double>(renderer.stats().reusedShapes);
  }
}
BENCHMARK(BM_AnimateAndRender300FiguresAt720p)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarksThenReport(argc, argv, [] {
    if (figuresFrameMillis > 0)
      bench::ReportFigure("300 figures animated and drawn at 1280x720", figuresFrameMillis, "ms", 16.7, bench::Better::LOWER);
  });
}
