// WAV files of our clips: written for listening and for tests, read back by the tests and
// by the disk-driver checks (16-bit PCM, mono or stereo).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

bool WriteWav(const std::string& path, const AudioClip& clip);
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate, int channels = 1);

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};
// False when the file is missing or not 16-bit PCM.
bool ReadWav(const std::string& path, WavData& out);

}  // namespace engine
