// The one engine random generator. Every random choice in the game draws from it, so a battle
// is a function of its seed and the player's inputs. Seeded from the clock unless `--seed`.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EED5EEDull) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max] (both included).
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform index in [0, count); 0 when count <= 0.
  int Index(int count) { return Range(0, count); }
  // A uniform point inside the unit circle.
  Vec2 InsideUnitCircle();

  uint32_t NextU32();

  // The generator every rule uses.
  static Random& Engine();

 private:
  uint64_t state_[2] = {0, 0};
  uint64_t seed_ = 0;
};

// Seed from the wall clock (the default when no seed is given).
uint64_t ClockSeed();

}  // namespace engine
