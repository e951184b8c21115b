// A sound recipe: how the synthesiser builds one named effect of the library ("CashGold")
// from layers of noise and tones with envelopes, sweeps and filters, and how its variants
// ("CashGold_1", "CashGold_2", ...) differ from one another.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/synth/Dsp.h"

namespace engine {

enum class SourceType { NOISE, OSCILLATOR, PLUCK, PARTIALS };
enum class NoiseColour { WHITE, PINK, BROWN };

struct EnvelopeDef {
  enum Kind { ADSR, EXPONENTIAL };
  Kind kind = EXPONENTIAL;
  float attack = 0.002f;
  float decay = 0.1f;     // ADSR: decay time; exponential: time to fall by 1/e
  float sustain = 0.0f;   // ADSR level held until the release starts
  float release = 0.05f;  // ADSR: the last `release` seconds of the layer fade to 0
};

struct FilterDef {
  dsp::FilterType type = dsp::FilterType::LOWPASS;
  float frequency = 1000;
  float sweepTo = 0;  // 0: no sweep; otherwise the cut-off glides exponentially to this
  float q = 0.707f;
  float lfoRate = 0;   // Hz; a wobble of the cut-off (crowd voices, shimmer)
  float lfoDepth = 0;  // fraction of the cut-off
};

struct FormantDef {
  float frequency = 700;
  float q = 8;
  float gain = 1;
};

// One sine partial of a struck body; inharmonic ratios make metal, harmonic ones chimes.
struct PartialDef {
  float ratio = 1;
  float gain = 1;
  float decay = 0.3f;  // seconds to fall by 1/e
};

struct RepeatDef {
  int count = 1;
  float interval = 0;     // seconds between starts
  float jitter = 0;       // ± seconds added to each start
  float pitchJitter = 0;  // ± fraction of the pitch per repeat
  float gainJitter = 0;   // ± fraction of the gain per repeat
};

struct LayerDef {
  SourceType source = SourceType::NOISE;
  NoiseColour colour = NoiseColour::WHITE;
  dsp::Waveform waveform = dsp::Waveform::SINE;
  float frequency = 440;
  float sweepTo = 0;        // 0: steady pitch
  bool sweepExponential = true;
  float sweepTime = 0;      // 0: over the whole layer
  float duty = 0.5f;
  float vibratoRate = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
  float pluckDamping = 0.996f;              // pluck: loss per period (higher rings longer)
  float pluckBrightness = 0.5f;             // pluck: 0 dull … 1 bright
  std::vector<PartialDef> partials;
  float offset = 0;
  float duration = 0.2f;
  float gain = 1;
  EnvelopeDef envelope;
  std::vector<FilterDef> filters;  // in series
  std::vector<FormantDef> formants;  // in parallel (a vowel), after the filters
  float drive = 0;                   // soft clipping; 0 = clean
  float click = 0;                   // a 3 ms noise tick at each start (a coin's strike)
  float tremoloRate = 0, tremoloDepth = 0;
  RepeatDef repeat;
};

struct VariationDef {
  float pitch = 0.04f;  // ± fraction of every pitch and cut-off
  float time = 0.05f;   // ± fraction of every duration and offset
  float gain = 0.08f;   // ± fraction of the final level
};

struct SoundRecipe {
  std::string name;
  std::string file;
  int variants = 3;
  float duration = 0;  // 0: the end of the last layer
  float peak = 0.8f;   // the loudest sample of every variant, before its gain variation
  VariationDef variation;
  std::vector<LayerDef> layers;

  // The rendered length of a variant whose time factor is 1.
  float NominalDuration() const;
};

// Reads and validates one recipe file.
SoundRecipe LoadSoundRecipe(const std::string& file);

}  // namespace engine
