// The real output: SDL_mixer opens the device, and every voice — effects and music tracks —
// is mixed by our own hook on the master bus (float sum, headroom, limiter), so voices can
// loop, start at an offset, pause and report their position to the sample, and a crowded
// battle never clips. Falls back to SDL's "dummy" driver when there is no device.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MasterBus.h"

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
  // Our channel numbers: effects are 0…; music streams come after MUSIC_BASE.
  static constexpr int MUSIC_BASE = 1 << 20;

  SdlMixerBackend(int frequency, int channels, std::string driver);
  // The voice behind a channel number; null when there is none. Call with the lock held.
  BusVoice* VoiceOf(int channel);
  const BusVoice* VoiceOf(int channel) const;
  static void MixHook(void* self, unsigned char* stream, int length);

  int deviceChannels_;
  std::string driver_;
  mutable std::mutex mutex_;  // the voices are read and moved on the audio thread
  std::vector<BusVoice> effects_;
  BusVoice music_[MUSIC_STREAMS];
  MasterBus bus_;
  std::vector<BusVoice*> playing_;  // scratch for the audio thread
};

}  // namespace engine
