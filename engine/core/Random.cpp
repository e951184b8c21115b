/*
 * Expands one 64-bit seed into two state words and derives floats, integers and points from the
 * stream that NextU32 draws from them. Each draw advances the state, so adding or reordering calls
 * changes the results of later ones.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  state_[0] = SplitMix(x);
  state_[1] = SplitMix(x);
  // An all-zero state would stay zero forever, since the step only shifts and xors it.
  if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;
}

// xoroshiro128+ high bits: fast, and the same sequence on every machine.
uint32_t Random::NextU32() {
  uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return static_cast<uint32_t>(result >> 32);
}

float Random::Value() {
  // 24 bits over [0, 2^24] inclusive so that 1 can come up, as the rules expect.
  uint32_t v = NextU32() % ((1u << 24) + 1u);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  // Range(3, 7) has a span of 4; remainders 0 to 3 give 3 to 6.
  uint32_t span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(NextU32() % span);
}

// Draws points in the square until one lands in the circle, so the number of draws varies.
Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.LengthSquared() <= 1.0f) return p;
  }
}

Random& Random::Engine() {
  static Random generator(ClockSeed());
  return generator;
}

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace engine
