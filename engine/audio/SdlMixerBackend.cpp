#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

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
    : frequency_(frequency), deviceChannels_(channels), driver_(std::move(driver)) {
  allocated_ = Mix_AllocateChannels(INITIAL_CHANNELS);
  effects_.resize(allocated_);
  Mix_HookMusic(&SdlMixerBackend::MixMusic, this);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& c : effects_) FreeOffsetChunk(c);
  for (auto& [clip, converted] : converted_)
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::OpenChannel(ChannelKind kind) {
  if (kind == ChannelKind::MUSIC) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    for (int i = 0; i < MUSIC_STREAMS; ++i)
      if (!music_[i].open) {
        music_[i] = MusicStream{};
        music_[i].open = true;
        return MUSIC_BASE + i;
      }
    return -1;
  }
  for (int i = 0; i < allocated_; ++i)
    if (!effects_[i].open) {
      effects_[i] = EffectChannel{};
      effects_[i].open = true;
      return i;
    }
  // Objects own a few voices beside the pool: grow the channel count for them.
  allocated_ = Mix_AllocateChannels(allocated_ + 4);
  effects_.resize(allocated_);
  return OpenChannel(kind);
}

void SdlMixerBackend::CloseChannel(int channel) {
  Stop(channel);
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    music_[channel - MUSIC_BASE] = MusicStream{};
  } else if (channel >= 0 && channel < allocated_) {
    effects_[channel] = EffectChannel{};
  }
}

SdlMixerBackend::Converted& SdlMixerBackend::Convert(const AudioClip& clip) {
  auto it = converted_.find(&clip);
  if (it != converted_.end()) return it->second;
  Converted& c = converted_[&clip];
  // Linear resampling to the device rate, copied to every device channel.
  double step = static_cast<double>(clip.sampleRate) / frequency_;
  size_t frames = static_cast<size_t>(std::floor(clip.samples.size() / step));
  c.pcm.resize(frames * deviceChannels_);
  for (size_t f = 0; f < frames; ++f) {
    double pos = f * step;
    size_t i = static_cast<size_t>(pos);
    double frac = pos - i;
    double a = clip.samples[i];
    double b = i + 1 < clip.samples.size() ? clip.samples[i + 1] : a;
    int16_t s = static_cast<int16_t>(std::lround(a + (b - a) * frac));
    for (int ch = 0; ch < deviceChannels_; ++ch) c.pcm[f * deviceChannels_ + ch] = s;
  }
  if (!c.pcm.empty())
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
  return c;
}

void SdlMixerBackend::FreeOffsetChunk(EffectChannel& c) {
  if (c.offsetChunk) {
    Mix_FreeChunk(c.offsetChunk);
    c.offsetChunk = nullptr;
  }
}

void SdlMixerBackend::Play(int channel, const PlayRequest& r) {
  if (!r.clip) return;
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    MusicStream& m = music_[channel - MUSIC_BASE];
    m.clip = r.clip;
    m.loop = r.loop;
    m.gain = r.gain;
    m.position = std::clamp(r.startTime * r.clip->sampleRate, 0.0, static_cast<double>(r.clip->samples.size()));
    m.playing = true;
    m.paused = false;
    return;
  }
  if (channel < 0 || channel >= allocated_) return;
  EffectChannel& e = effects_[channel];
  Mix_HaltChannel(channel);
  FreeOffsetChunk(e);
  Converted& c = Convert(*r.clip);
  if (!c.chunk) return;
  Mix_Chunk* chunk = c.chunk;
  if (r.startTime > 0) {
    size_t skip = static_cast<size_t>(r.startTime * frequency_) * deviceChannels_;
    if (skip >= c.pcm.size()) return;
    e.offsetChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data() + skip),
                                      static_cast<Uint32>((c.pcm.size() - skip) * 2));
    chunk = e.offsetChunk;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(r.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(channel, chunk, r.loop ? -1 : 0);
  e.clip = r.clip;
  e.startedAt = SDL_GetTicks64();
  e.startTime = r.startTime;
  e.pausedAt = 0;
}

void SdlMixerBackend::Stop(int channel) {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    MusicStream& m = music_[channel - MUSIC_BASE];
    m.playing = false;
    m.paused = false;
    m.clip = nullptr;
    return;
  }
  if (channel < 0 || channel >= allocated_) return;
  Mix_HaltChannel(channel);
  FreeOffsetChunk(effects_[channel]);
  effects_[channel].clip = nullptr;
}

void SdlMixerBackend::Pause(int channel) {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    MusicStream& m = music_[channel - MUSIC_BASE];
    if (m.playing) m.paused = true;
    return;
  }
  if (channel < 0 || channel >= allocated_ || !Mix_Playing(channel)) return;
  Mix_Pause(channel);
  effects_[channel].pausedAt = SDL_GetTicks64();
}

void SdlMixerBackend::Resume(int channel) {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    music_[channel - MUSIC_BASE].paused = false;
    return;
  }
  if (channel < 0 || channel >= allocated_) return;
  EffectChannel& e = effects_[channel];
  if (e.pausedAt) {
    e.startedAt += SDL_GetTicks64() - e.pausedAt;
    e.pausedAt = 0;
  }
  Mix_Resume(channel);
}

void SdlMixerBackend::SetGain(int channel, float gain) {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    music_[channel - MUSIC_BASE].gain = gain;
    return;
  }
  if (channel < 0 || channel >= allocated_) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixerBackend::IsPlaying(int channel) const {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    const MusicStream& m = music_[channel - MUSIC_BASE];
    return m.playing && !m.paused;
  }
  if (channel < 0 || channel >= allocated_) return false;
  return Mix_Playing(channel) && !Mix_Paused(channel);
}

bool SdlMixerBackend::IsPaused(int channel) const {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    const MusicStream& m = music_[channel - MUSIC_BASE];
    return m.playing && m.paused;
  }
  if (channel < 0 || channel >= allocated_) return false;
  return Mix_Playing(channel) && Mix_Paused(channel);
}

double SdlMixerBackend::PlaybackTime(int channel) const {
  if (channel >= MUSIC_BASE) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    const MusicStream& m = music_[channel - MUSIC_BASE];
    return m.playing && m.clip ? m.position / m.clip->sampleRate : 0.0;
  }
  if (channel < 0 || channel >= allocated_ || !Mix_Playing(channel)) return 0.0;
  const EffectChannel& e = effects_[channel];
  uint64_t now = e.pausedAt ? e.pausedAt : SDL_GetTicks64();
  double t = e.startTime + static_cast<double>(now - e.startedAt) / 1000.0;
  if (e.clip && e.clip->length() > 0) t = std::fmod(t, e.clip->length());
  return t;
}

void SdlMixerBackend::ForgetClip(const AudioClip& clip) {
  for (int i = 0; i < allocated_; ++i)
    if (effects_[i].clip == &clip) Stop(i);
  {
    std::lock_guard<std::mutex> lock(musicMutex_);
    for (auto& m : music_)
      if (m.clip == &clip) { m.playing = false; m.clip = nullptr; }
  }
  auto it = converted_.find(&clip);
  if (it != converted_.end()) {
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    converted_.erase(it);
  }
}

void SdlMixerBackend::MixMusic(void* self, unsigned char* stream, int length) {
  auto* backend = static_cast<SdlMixerBackend*>(self);
  int frames = length / (2 * backend->deviceChannels_);
  backend->MixMusicInto(reinterpret_cast<int16_t*>(stream), frames);
}

// Runs on the audio thread: adds every playing stream to the (silent) output buffer.
void SdlMixerBackend::MixMusicInto(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(musicMutex_);
  for (auto& m : music_) {
    if (!m.open || !m.playing || m.paused || !m.clip || m.clip->samples.empty()) continue;
    const auto& s = m.clip->samples;
    const double step = static_cast<double>(m.clip->sampleRate) / frequency_;
    const double size = static_cast<double>(s.size());
    for (int f = 0; f < frames; ++f) {
      if (m.position >= size) {
        if (!m.loop) { m.playing = false; m.clip = nullptr; break; }
        m.position -= size;
      }
      size_t i = static_cast<size_t>(m.position);
      double frac = m.position - static_cast<double>(i);
      double a = s[i], b = s[i + 1 < s.size() ? i + 1 : (m.loop ? 0 : i)];
      int value = static_cast<int>(std::lround((a + (b - a) * frac) * m.gain));
      for (int ch = 0; ch < deviceChannels_; ++ch) {
        int mixed = out[f * deviceChannels_ + ch] + value;
        out[f * deviceChannels_ + ch] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
      }
      m.position += step;
    }
  }
}

}  // namespace engine
