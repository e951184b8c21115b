/*
 * Keeps a table of voices that the public calls edit and the audio callback reads, both under one
 * mutex. Open gets a device first, and the constructor then installs MixHook, which gathers the
 * audible voices on each callback and has the bus render them into SDL's buffer. A channel number
 * is an index into the effects or, from MUSIC_BASE up, into the music streams, and VoiceOf turns
 * it back into a voice. A channel has to be opened before Play accepts it.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Leaves both the audio subsystem and the device open, or neither. SDL picks its driver when the
// subsystem starts, so a failed attempt has to shut it down for the "dummy" hint to count on the
// retry.
bool TryOpen(const AudioDeviceOptions& o) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts for the device, so our chunks can be raw PCM.
  if (Mix_OpenAudioDevice(o.frequency, AUDIO_S16SYS, o.channels, o.chunkSize, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const AudioDeviceOptions& options) {
  if (!TryOpen(options)) {
    Log::Warning(std::string("Audio: no device (") + SDL_GetError() + "), using the dummy driver");
    // Override priority: a plain hint loses to an SDL_AUDIODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!TryOpen(options)) {
      Log::Error(std::string("Audio: the dummy driver failed too: ") + SDL_GetError());
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(options.frequency, options.channels, driver ? driver : "?"));
  Log::Info("Audio: SDL_mixer on " + backend->driver_);
  return backend;
}

SdlMixerBackend::SdlMixerBackend(int frequency, int channels, std::string driver)
    : deviceChannels_(channels), driver_(std::move(driver)), bus_(frequency, channels) {
  effects_.resize(INITIAL_CHANNELS);
  // Room for every voice at once (20 + 4 pointers), so the audio thread does not allocate while it
  // gathers them.
  playing_.reserve(INITIAL_CHANNELS + MUSIC_STREAMS);
  // SDL_mixer's own channels stay silent: its sum clamps each addition, so all our voices go
  // through the hook instead.
  Mix_AllocateChannels(0);
  // Installed last, because the callback can run at once and uses the members set up above.
  Mix_HookMusic(&SdlMixerBackend::MixHook, this);
}

SdlMixerBackend::~SdlMixerBackend() {
  // The hook goes before the device and the members, so no callback can reach voices that are
  // being destroyed.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

BusVoice* SdlMixerBackend::VoiceOf(int channel) {
  // With MUSIC_BASE at 1048576, channel 1048578 is music_[2] and channel 1048580 is past the four
  // streams, so it gives null.
  if (channel >= MUSIC_BASE) return channel - MUSIC_BASE < MUSIC_STREAMS ? &music_[channel - MUSIC_BASE] : nullptr;
  if (channel < 0 || channel >= static_cast<int>(effects_.size())) return nullptr;
  return &effects_[channel];
}

const BusVoice* SdlMixerBackend::VoiceOf(int channel) const {
  return const_cast<SdlMixerBackend*>(this)->VoiceOf(channel);
}

// Reuses the first closed slot, reset to a fresh voice. Music has a fixed number of streams and
// gives -1 when all are open, while effects grow instead of failing.
int SdlMixerBackend::OpenChannel(ChannelKind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (kind == ChannelKind::MUSIC) {
    for (int i = 0; i < MUSIC_STREAMS; ++i)
      if (!music_[i].open) {
        music_[i] = BusVoice{};
        music_[i].open = true;
        return MUSIC_BASE + i;
      }
    return -1;
  }
  for (size_t i = 0; i < effects_.size(); ++i)
    if (!effects_[i].open) {
      effects_[i] = BusVoice{};
      effects_[i].open = true;
      return static_cast<int>(i);
    }
  // Objects own a few voices beside the pool: grow the channel count for them.
  effects_.emplace_back();
  effects_.back().open = true;
  // Grows along with effects_ to keep the callback free of allocation. Growing may move the
  // voices, but playing_ is rebuilt from them under the lock on each callback, so no old pointer
  // is used.
  playing_.reserve(effects_.size() + MUSIC_STREAMS);
  return static_cast<int>(effects_.size() - 1);
}

void SdlMixerBackend::CloseChannel(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (BusVoice* v = VoiceOf(channel)) *v = BusVoice{};
}

void SdlMixerBackend::Play(int channel, const PlayRequest& r) {
  if (!r.clip) return;
  std::lock_guard<std::mutex> lock(mutex_);
  BusVoice* v = VoiceOf(channel);
  if (!v || !v->open) return;
  v->Start(r.clip, std::max(r.gain, 0.0f), r.loop, r.startTime);
  // The n-th copy of a clip started together adds 1/n: the crowd sounds fuller, not louder.
  if (r.startTime <= 0 && channel < MUSIC_BASE)
    v->unison = 1.0f / static_cast<float>(1 + VoicesInUnison(r.clip, effects_.data(), effects_.size(), v));
}

void SdlMixerBackend::Stop(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (BusVoice* v = VoiceOf(channel)) v->Halt();
}

void SdlMixerBackend::Pause(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A voice that is not playing is left alone, so a pause cannot carry over into a later start.
  if (BusVoice* v = VoiceOf(channel); v && v->playing) v->paused = true;
}

void SdlMixerBackend::Resume(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (BusVoice* v = VoiceOf(channel)) v->paused = false;
}

void SdlMixerBackend::SetGain(int channel, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (BusVoice* v = VoiceOf(channel)) v->gain = std::max(gain, 0.0f);
}

bool SdlMixerBackend::IsPlaying(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const BusVoice* v = VoiceOf(channel);
  // A paused voice keeps its playing flag, so IsPlaying and IsPaused are never both true, and both
  // are false for a voice that has ended.
  return v && v->playing && !v->paused;
}

bool SdlMixerBackend::IsPaused(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const BusVoice* v = VoiceOf(channel);
  return v && v->playing && v->paused;
}

double SdlMixerBackend::PlaybackTime(int channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const BusVoice* v = VoiceOf(channel);
  // The position counts sample frames of the clip: 88200 at a sample rate of 44100 is 2 seconds.
  return v && v->playing && v->clip ? v->position / v->clip->sampleRate : 0.0;
}

void SdlMixerBackend::ForgetClip(const AudioClip& clip) {
  // Holding the lock while halting means that, once this returns, the mixer has no voice left
  // playing the clip.
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& v : effects_)
    if (v.clip == &clip) v.Halt();
  for (auto& v : music_)
    if (v.clip == &clip) v.Halt();
}

// Runs on the audio thread: the whole output is ours (SDL_mixer has no channels playing).
void SdlMixerBackend::MixHook(void* self, unsigned char* stream, int length) {
  auto* b = static_cast<SdlMixerBackend*>(self);
  // The length is in bytes and a sample takes two: 4096 bytes in stereo are 4096 / (2 * 2) = 1024
  // frames.
  int frames = length / (2 * b->deviceChannels_);
  std::lock_guard<std::mutex> lock(b->mutex_);
  b->playing_.clear();
  for (auto& v : b->effects_)
    if (v.Audible()) b->playing_.push_back(&v);
  for (auto& v : b->music_)
    if (v.Audible()) b->playing_.push_back(&v);
  b->bus_.Render(b->playing_, reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace engine
