// The SDL_mixer backend on SDL's own drivers: with no usable device it falls back to the
// dummy driver, and on the disk driver what the voices and the music hook mix really
// reaches the output.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Plays generated 440 Hz tones through real SdlMixerBackend objects, with SDL's driver chosen by
// environment variables. Those variables belong to the whole process, so each test sets them
// before opening a device and unsets them at its end. On the disk driver the mixed output lands in
// a raw file, which RmsOfRaw measures once the backend is destroyed. The last test takes the
// longer path, from SoundManager through the shared AudioDevice.
std::unique_ptr<AudioClip> Tone(const std::string& name, double seconds, float amplitude) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
  // An amplitude of 0.5 peaks at about 16383; amplitudes up to 1 stay within 16 bits.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265 * 440 * i / 22050.0));
  return std::make_unique<AudioClip>(name, 22050, std::move(s));
}

// Reads the file as 16-bit samples and scales them so that full scale is 1. A missing or empty
// file gives 0, which fails the caller's lower bound.
double RmsOfRaw(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t n = bytes.size() / 2;
  if (n == 0) return 0;
  const int16_t* s = reinterpret_cast<const int16_t*>(bytes.data());
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return std::sqrt(sum / n);
}

TEST(SdlMixerBackendTest, WithNoUsableDeviceItFallsBackToTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Makes SDL take the driver from the environment variable again, whatever value the hint was
  // given before.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  auto backend = SdlMixerBackend::Open({});
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->driver(), "dummy");
  int channel = backend->OpenChannel(ChannelKind::EFFECT);
  EXPECT_GE(channel, 0);
  backend.reset();
  unsetenv("SDL_AUDIODRIVER");
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SdlMixerBackendTest, VoicesAndMusicReachTheDiskDriversOutput) {
  std::string raw =
      (std::filesystem::temp_directory_path() / ("veloria-disk-audio-" + std::to_string(getpid()) + ".raw")).string();
  // Output left under this name must not be measured as this run's.
  std::filesystem::remove(raw);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // Both clips are declared outside the block below, so they outlive the backend, which receives
  // plain pointers to them.
  auto effect = Tone("Beep_1", 0.3, 0.5);
  auto music = Tone("Theme", 0.5, 0.5);
  {
    auto backend = SdlMixerBackend::Open({});
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->driver(), "disk");
    int channel = backend->OpenChannel(ChannelKind::EFFECT);
    int track = backend->OpenChannel(ChannelKind::MUSIC);
    PlayRequest r;
    r.clip = effect.get();
    r.gain = 1;
    backend->Play(channel, r);
    EXPECT_TRUE(backend->IsPlaying(channel));
    r.clip = music.get();
    r.loop = true;
    backend->Play(track, r);
    // SDL mixes on its own thread in real time, so the test really has to wait; 400 ms outlasts
    // the 0.3 s effect.
    SDL_Delay(400);
    EXPECT_FALSE(backend->IsPlaying(channel));  // the 0.3 s clip has ended
    EXPECT_TRUE(backend->IsPlaying(track));     // the looped track goes on
    EXPECT_GT(backend->PlaybackTime(track), 0.0);
    EXPECT_LT(backend->PlaybackTime(track), 0.5);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  // Two sines of amplitude 0.5 for part of the time: well above silence, below full scale.
  double rms = RmsOfRaw(raw);
  std::filesystem::remove(raw);
  EXPECT_GT(rms, 0.1);
  EXPECT_LT(rms, 0.8);
}

TEST(SdlMixerBackendTest, SoundManagerPlaysThroughSdlMixerOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(AudioDevice::Instance().OpenSdl(), "sdl_mixer(dummy)");
  std::vector<std::unique_ptr<AudioClip>> clips;
  // Two seconds leave room for the checks below, so the clip does not end by itself between Pause
  // and UnPause.
  clips.push_back(Tone("Horn_1", 2.0, 0.3));
  ClipLibrary::Global().ReplaceSounds(std::move(clips));
  {
    World world;
    SoundManager::Init();
    ASSERT_NE(SoundManager::instance, nullptr);
    SoundManager::PlayRandomSound("Horn", {0, 0}, 0.5f, false, 10, SoundManager::UI);
    // The pool is idle at this point, so the sound takes voice 0 and voice 1 stays unused.
    AudioSource* voice = SoundManager::instance->audioSources[0];
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_FALSE(SoundManager::instance->audioSources[1]->isPlaying());
    voice->Pause();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(voice->voice().IsPaused());
    voice->UnPause();
    EXPECT_TRUE(voice->isPlaying());
  }
  // The world ended with the block above, so its voices are gone before Horn_1 is dropped and the
  // device closes.
  ClipLibrary::Global().ReloadSounds();
  AudioDevice::Instance().Reset();  // closes the device
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
