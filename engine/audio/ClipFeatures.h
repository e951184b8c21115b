// Simple measures of a clip that stand in for listening: length, loudness (RMS, peak) and
// brightness (spectral centroid). A thump must measure low, coins high.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct ClipFeatures {
  double duration = 0;          // seconds
  double rms = 0;               // of the whole clip, full scale = 1
  double peak = 0;              // full scale = 1
  double centroid = 0;          // Hz, energy-weighted mean frequency
  double attackTime = 0;        // seconds until the first sample within 3 dB of the peak
};

ClipFeatures MeasureClip(const AudioClip& clip);
ClipFeatures MeasureSamples(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace engine
