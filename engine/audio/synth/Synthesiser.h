// The synthesiser: renders a sound recipe's variants into the PCM clips of the library.
// Each variant draws its small differences (pitch, timing, level, noise) from a generator
// seeded by the sound's name and the variant's number, so the library is the same on every
// run and every machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Dsp.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace engine {

class Synthesiser {
 public:
  static constexpr int DEFAULT_SAMPLE_RATE = 44100;

  explicit Synthesiser(int sampleRate = DEFAULT_SAMPLE_RATE) : sampleRate_(sampleRate) {}
  int sampleRate() const { return sampleRate_; }

  // Variant `index` counts from 1 and names the clip "<name>_<index>".
  std::unique_ptr<AudioClip> Render(const SoundRecipe& recipe, int index) const;
  std::vector<float> RenderFloat(const SoundRecipe& recipe, int index) const;
  // All variants, in order.
  std::vector<std::unique_ptr<AudioClip>> RenderAll(const SoundRecipe& recipe) const;

  // Mixes one layer (all its repeats) into `out` starting at `startSeconds`; frequencies and
  // cut-offs are multiplied by `pitchFactor`, offsets and durations by `timeFactor`.
  void RenderLayer(const LayerDef& layer, float pitchFactor, float timeFactor, dsp::NoiseSource& random,
                   std::vector<float>& out, double startSeconds) const;

  // Float samples in [−1, 1] to 16-bit PCM (clipped).
  static std::vector<int16_t> ToPcm(const std::vector<float>& samples);
  static uint64_t Seed(const std::string& name, int index);

 private:
  void RenderInstance(const LayerDef& layer, float pitch, float timeFactor, float gain, dsp::NoiseSource& random,
                      float* out, size_t length) const;
  int sampleRate_;
};

}  // namespace engine
