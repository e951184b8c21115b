// The program's audio output: the backend (SDL_mixer on a device, or silent), the mixer
// with its buses and snapshots, and every voice, whose levels it refreshes while the mixer
// glides. Silent until a device is opened, so tests and headless runs need no sound card.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class Voice;
class World;
class SilentAudioBackend;

struct AudioDeviceOptions {
  int frequency = 44100;
  int chunkSize = 1024;
  int channels = 2;
};

class AudioDevice {
 public:
  static AudioDevice& Instance();

  // SDL_mixer on the default device; with no device, on SDL's "dummy" driver; if even that
  // fails, the silent backend. Returns the backend's name.
  std::string OpenSdl(const AudioDeviceOptions& options = {});
  // A fresh silent backend (tests); returns it for reading its records.
  SilentAudioBackend& UseSilent();
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  // Back to silence and a fresh mixer (tests, shutdown).
  void Reset();

  AudioBackend& backend() { return *backend_; }
  // The silent backend when it is the one in use, else null.
  SilentAudioBackend* silent();
  AudioMixer& mixer() { return *mixer_; }

  // Once per frame with the real seconds passed: mixer glides, voice levels, and the silent
  // backend's clock.
  void Update(double realSeconds);
  // The same, at most once per frame of `world` (every audio source calls it).
  void UpdateOncePerFrame(World& world);

  // A clip is about to be freed: every voice playing or holding it stops and lets it go.
  void ForgetClip(const AudioClip& clip);

  // "Stop every audio source in the scene".
  void StopAll();

  void Register(Voice& voice);
  void Unregister(Voice& voice);
  const std::vector<Voice*>& voices() const { return voices_; }

 private:
  AudioDevice();
  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<AudioMixer> mixer_;
  std::vector<Voice*> voices_;
  std::vector<float> lastLevels_;
  const World* lastWorld_ = nullptr;
  uint64_t lastFrame_ = 0;
};

}  // namespace engine
