// The game's own mix of every playing voice and music track: summed in float with headroom,
// then a peak limiter before the 16-bit output, so a busy battle gets quieter instead of
// clipping. SDL_mixer's channel mix clamps each sum, which no later stage can undo.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One voice on the bus: a clip read at its own rate, resampled to the device rate.
struct BusVoice {
  bool open = false;
  const AudioClip* clip = nullptr;
  bool playing = false;
  bool paused = false;
  bool loop = false;
  double position = 0;  // in clip samples
  float gain = 1;
  // Copies of one clip started together sum in phase (eleven soldiers spawning at once make
  // one sound eleven times as loud): a copy that joins others is scaled by this.
  float unison = 1;

  void Start(const AudioClip* c, float g, bool looped, double startSeconds);
  void Halt() { playing = false; paused = false; clip = nullptr; }
  bool Audible() const { return open && playing && !paused && clip && !clip->samples.empty(); }
  // Adds this voice to `mix` (interleaved, `channels` per frame) and moves its play head.
  void AddTo(float* mix, int frames, int channels, int deviceRate);
};

// Before `voice` starts `clip` from its beginning: how many of `others` started the same sound
// (any variant of it) within the last UNISON_SECONDS, i.e. would sound as one with it.
constexpr double UNISON_SECONDS = 0.05;
int VoicesInUnison(const AudioClip* clip, const BusVoice* others, size_t count, const BusVoice* voice);

// Peak limiter on the master bus: the gain drops at once to what keeps the loudest sample at
// the ceiling and recovers over the release time, so sudden pile-ups never reach full scale.
class MasterLimiter {
 public:
  static constexpr float CEILING = 0.89f;        // about -1 dBFS
  static constexpr double RELEASE_SECONDS = 0.25;

  explicit MasterLimiter(int sampleRate);
  // `mix` is in full-scale units (1 = 32767); writes 16-bit samples.
  void Process(const float* mix, int16_t* out, int frames, int channels);
  float gain() const { return gain_; }

 private:
  float release_;  // per-frame recovery factor towards unity
  float gain_ = 1;
};

// The bus of voices the device mixes: the limiter sits after the sum of all of them.
class MasterBus {
 public:
  // Voices share the full scale: every voice's gain is scaled by this before the sum, so a
  // few loud effects together stay below full scale even before the limiter acts.
  static constexpr float HEADROOM = 0.5f;

  MasterBus(int deviceRate, int deviceChannels) : rate_(deviceRate), channels_(deviceChannels), limiter_(deviceRate) {}
  void Render(std::vector<BusVoice*>& voices, int16_t* out, int frames);
  const MasterLimiter& limiter() const { return limiter_; }

 private:
  int rate_;
  int channels_;
  MasterLimiter limiter_;
  std::vector<float> mix_;
};

}  // namespace engine
