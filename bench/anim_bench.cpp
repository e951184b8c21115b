// The cost of animating a full battle: 300 humanoid figures updated, posed and (optionally)
// drawn into shape lists each frame, without rendering.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"

namespace {

using namespace engine;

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
  for (auto _ : bench) {
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
    }
    benchmark::ClobberMemory();
  }
  bench.counters["us_per_figure"] = benchmark::Counter(static_cast<double>(FIGURES) * bench.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Update300Figures)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDraw300Figures(benchmark::State& bench) {
  auto figures = Battle(1);
  const Palette& palette = Palette::Neutral();
  size_t shapes = 0;
  for (auto _ : bench) {
    shapes = 0;
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
      f->shapes.Clear();
      f->skeleton.Draw(f->shapes, palette);
      shapes += f->shapes.shapes.size();
    }
    benchmark::ClobberMemory();
  }
  bench.counters["shapes_per_frame"] = static_cast<double>(shapes);
}
BENCHMARK(BM_UpdateAndDraw300Figures)->Unit(benchmark::kMicrosecond);

// Every figure at a time scale of 10,000: each frame passes hundreds of loops and their events.
void BM_Update300FiguresAtTenThousandTimes(benchmark::State& bench) {
  auto figures = Battle(10000);
  for (auto _ : bench) {
    for (auto& f : figures) {
      f->state.Update(FRAME);
      f->state.Apply(f->skeleton);
      f->skeleton.UpdateWorldTransform();
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Update300FiguresAtTenThousandTimes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
