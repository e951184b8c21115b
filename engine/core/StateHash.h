// A fingerprint of the game state: an incremental 64-bit FNV-1a hash that a headless battle
// takes every few steps, so a test can pin a whole battle and a replay can prove it matches.
// Floats are hashed by their bit pattern: two runs agree only if they agree to the last bit.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"

namespace engine {

class World;

class StateHash {
 public:
  static constexpr uint64_t OFFSET_BASIS = 0xcbf29ce484222325ull;
  static constexpr uint64_t PRIME = 0x100000001b3ull;

  // Integers of every width hash as their 64-bit value, so an int and an int64_t of the same
  // value agree; bool is 0 or 1.
  template <std::integral T>
  StateHash& Add(T v) {
    uint64_t u = std::is_signed_v<T> ? static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
    return AddBytes(&u, sizeof u);
  }
  StateHash& Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return AddBytes(&bits, sizeof bits);
  }
  StateHash& Add(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return AddBytes(&bits, sizeof bits);
  }
  // The length goes in first, so "ab" + "c" differs from "a" + "bc".
  StateHash& Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    return AddBytes(s.data(), s.size());
  }
  StateHash& Add(const char* s) { return Add(std::string_view(s)); }
  StateHash& Add(Vec2 v) { return Add(v.x).Add(v.y); }
  StateHash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }

  StateHash& AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= PRIME;
    }
    return *this;
  }

  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = OFFSET_BASIS;
};

// Adds the name and world position of every active object, depth first in tree order (roots
// in their order, children by sibling index). Inactive objects and everything under them are
// left out: pooled instances waiting for use do not change the fingerprint.
void HashWorldTransforms(const World& world, StateHash& into);
StateHash HashWorldTransforms(const World& world);

}  // namespace engine
