// A night-survival run played by itself: night after night with a computer commander on the
// player's side, the survivors carried in the store as in the game, the barricade bought and
// the upgrade points spent between nights. The report tells how many nights the run lasted and,
// per night, the wave, the kills and the survivors.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace veloria {

struct NightsReport {
  struct Night {
    int night = 0;                       // 1 for the first
    std::string outcome = "none";        // "survived", "lost" or "none" (time ran out)
    double seconds = 0;
    std::map<std::string, int> wave;     // undead kind -> count in the night's wave
    int kills = 0;                       // undead felled for good this night
    std::map<std::string, int> survivors;
    bool barricade = false;              // a bought barricade stood that night
  };
  uint64_t seed = 0;
  int nightsSurvived = 0;
  std::vector<Night> nights;

  std::string ToJson() const;
};

struct NightsOptions {
  int nights = 10;
  uint64_t seed = 1;
  int difficulty = 0;
  // Called with each night's world once made, and after each of its frames.
  std::function<void(engine::World& world)> onWorldCreated;
  std::function<void(engine::World& world, double seconds)> onFrame;
  double secondsAfterDecision = 0;
};

// Starts a fresh run in the current store (the caller gives it a store of its own) and plays
// up to `nights` nights, ending early when one is lost.
NightsReport RunAutoplayNights(const NightsOptions& options);

}  // namespace veloria
