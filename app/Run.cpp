#include "app/Run.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace veloria::app {

int Run(const Options& options) {
  engine::Log::SetEcho(true);
  uint64_t seed = options.seed ? *options.seed : engine::ClockSeed();
  engine::Random::Engine().Seed(seed);
  engine::World world;
  if (!options.scene.empty()) world.LoadScene(options.scene);
  world.RunFor(options.seconds);
  std::printf("veloria: ran %.2f s of game time in %llu frames, %llu physics steps, seed %llu\n",
              world.clock().time(), static_cast<unsigned long long>(world.clock().frameCount()),
              static_cast<unsigned long long>(world.clock().physicsStepCount()),
              static_cast<unsigned long long>(seed));
  return 0;
}

}  // namespace veloria::app
