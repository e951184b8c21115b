// The real output: effects on SDL_mixer channels (one per voice, chunks made from our PCM),
// music tracks mixed by our own music hook so they can loop, start at an offset, pause and
// report their position. Falls back to SDL's "dummy" driver when there is no device.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int INITIAL_CHANNELS = 20;  // the sound manager's pool
  static constexpr int MUSIC_STREAMS = 4;

  // Null when neither the device nor the dummy driver opens.
  static std::unique_ptr<SdlMixerBackend> Open(const AudioDeviceOptions& options);
  ~SdlMixerBackend() override;

  std::string Name() const override { return "sdl_mixer(" + driver_ + ")"; }
  int OpenChannel(ChannelKind kind) override;
  void CloseChannel(int channel) override;
  void Play(int channel, const PlayRequest& request) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetGain(int channel, float gain) override;
  bool IsPlaying(int channel) const override;
  bool IsPaused(int channel) const override;
  double PlaybackTime(int channel) const override;
  void ForgetClip(const AudioClip& clip) override;

  const std::string& driver() const { return driver_; }

 private:
  // Our channel numbers: effects are SDL channels 0…; music streams come after
  // MUSIC_BASE.
  static constexpr int MUSIC_BASE = 1 << 20;

  struct Converted {
    std::vector<int16_t> pcm;  // interleaved at the device's rate and channel count
    Mix_Chunk* chunk = nullptr;
  };
  struct EffectChannel {
    bool open = false;
    Mix_Chunk* offsetChunk = nullptr;  // a chunk into the middle of a clip (a start at an offset)
    const AudioClip* clip = nullptr;
    uint64_t startedAt = 0;  // SDL ticks, ms
    double startTime = 0;
    uint64_t pausedAt = 0;
  };
  struct MusicStream {
    bool open = false;
    const AudioClip* clip = nullptr;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double position = 0;  // in clip samples
    float gain = 1;
  };

  SdlMixerBackend(int frequency, int channels, std::string driver);
  Converted& Convert(const AudioClip& clip);
  void FreeOffsetChunk(EffectChannel& c);
  static void MixMusic(void* self, unsigned char* stream, int length);
  void MixMusicInto(int16_t* out, int frames);

  int frequency_;
  int deviceChannels_;
  std::string driver_;
  int allocated_ = 0;
  std::vector<EffectChannel> effects_;
  std::unordered_map<const AudioClip*, Converted> converted_;
  mutable std::mutex musicMutex_;
  MusicStream music_[MUSIC_STREAMS];
};

}  // namespace engine
