// An offscreen device of a player's window size for the drawing benchmarks; a benchmark that
// cannot have one is skipped with the reason.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/RenderDevice.h"

namespace bench {

inline bool OpenOffscreen(engine::RenderDevice& device, benchmark::State& state, int width = 1280, int height = 720) {
  engine::RenderDeviceDef def;
  def.headless = true;
  def.width = width;
  def.height = height;
  std::string error;
  if (device.Open(def, &error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

}  // namespace bench
