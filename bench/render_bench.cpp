// A full battle's worth of drawing: 300 stick figures (ten thick segments and a head each)
// rendered offscreen with the software renderer, with the vertex building timed apart.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "tests/engine/render/StickFigure.h"

namespace {

using namespace engine;

constexpr int FIGURES = 300;
// Figures about 1.15 world units tall (125 pixels at 1080p with a half-height of 5): the size
// of a unit in the battle, so the covered area is like a full battle's.
constexpr float FIGURE_SCALE = 0.5f;

struct Scene {
  ShapeList blue, red;
  DrawList list;
  Camera2D camera;

  explicit Scene(int width, int height) {
    testing::StickFigure(blue, {0.2f, 0.45f, 0.95f, 1});
    testing::StickFigure(red, {0.9f, 0.22f, 0.18f, 1});
    camera.SetViewport(width, height);
    camera.position = {0, -2};
    camera.halfHeight = 5;
  }
  // The same layout every frame: figures spread over the visible battlefield.
  void Fill() {
    list.Clear();
    for (int i = 0; i < FIGURES; ++i) {
      const float y = -2.3f - 2.4f * float(i % 17) / 16.0f;
      const float x = -8.5f + 17.0f * float((i * 37) % FIGURES) / FIGURES;
      const bool friendly = i % 2 == 0;
      list.AddShapes(friendly ? blue : red, Affine2D::TRS({x, y}, 0, {friendly ? FIGURE_SCALE : -FIGURE_SCALE, FIGURE_SCALE}),
                     SortingLayers::STAGE, 0, y);
    }
  }
};

void BM_BuildVertices(benchmark::State& state) {
  Scene scene(1920, 1080);
  Renderer renderer;
  renderer.tessellator().featherPixels = float(state.range(0));
  for (auto _ : state) {
    scene.Fill();
    renderer.Build(scene.list, scene.camera);
    benchmark::DoNotOptimize(renderer.geometry().vertices.data());
  }
  state.counters["triangles"] = double(renderer.stats().triangles);
}
BENCHMARK(BM_BuildVertices)->Arg(1)->Arg(0)->ArgName("feather")->Unit(benchmark::kMillisecond);

void BM_RenderFrame(benchmark::State& state) {
  RenderDevice device;
  RenderDeviceDef def;
  def.headless = true;
  def.width = int(state.range(0));
  def.height = int(state.range(1));
  std::string error;
  if (!device.Open(def, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Scene scene(def.width, def.height);
  Renderer renderer(device.renderer());
  renderer.tessellator().featherPixels = float(state.range(2));
  renderer.SetSoftwareRasteriser(state.range(3) != 0);
  for (auto _ : state) {
    device.BeginFrame({0.4f, 0.6f, 0.9f, 1});
    scene.Fill();
    renderer.Draw(scene.list, scene.camera);
    device.Present();  // flushes the software rasteriser
  }
  state.counters["triangles"] = double(renderer.stats().triangles);
  state.counters["calls"] = renderer.stats().drawCalls;
}
BENCHMARK(BM_RenderFrame)
    ->Args({1280, 720, 1, 1})
    ->Args({1920, 1080, 1, 1})
    ->Args({1920, 1080, 0, 1})
    ->Args({1920, 1080, 1, 0})  // SDL's own geometry path, for comparison
    ->Args({1920, 1080, 0, 0})
    ->ArgNames({"w", "h", "feather", "own"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
