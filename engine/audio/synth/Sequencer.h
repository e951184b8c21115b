// The step sequencer that turns a music recipe into one seamless loop: every note of every
// section is rendered by its instrument, and the tails that ring past the loop's end are
// folded back onto its start so the track loops without a click or a gap.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/synth/MusicRecipe.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace engine {

class Sequencer {
 public:
  static constexpr int SAMPLE_RATE = 44100;

  // When set and raised, rendering stops early (the program is leaving) with a partial result.
  const std::atomic<bool>* cancel = nullptr;

  std::vector<int16_t> Render(const MusicRecipe& music) const;
  std::vector<float> RenderFloat(const MusicRecipe& music) const;

  // The layers one instrument plays for one note (exposed for the tests and the viewer).
  static std::vector<LayerDef> NoteLayers(const InstrumentDef& instrument, float frequency, float seconds, float velocity);
  static std::vector<LayerDef> DrumLayers(char drum, float velocity);
};

}  // namespace engine
