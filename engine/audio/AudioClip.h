// A sound clip of the game: 16-bit mono PCM made by the synthesiser at start-up, named as
// the library knows it ("StrikeGeneric_2", "MenuMusic").
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
  // Music renders in the background; a player waits for this before starting the clip.
  std::atomic<bool> loaded{true};

  AudioClip() = default;
  AudioClip(std::string name_, int sampleRate_, std::vector<int16_t> samples_)
      : name(std::move(name_)), sampleRate(sampleRate_), samples(std::move(samples_)) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  bool isLoaded() const { return loaded.load(std::memory_order_acquire); }
};

}  // namespace engine
