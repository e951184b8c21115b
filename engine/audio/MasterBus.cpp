/*
 * Mixes voices into one float buffer and turns the sum into 16-bit output. Render clears the
 * buffer, lets each voice add itself and advance its play head, then passes the sum through the
 * limiter. The limiter's gain carries over from one call to the next, so blocks must be processed
 * in order.
 */
#include "engine/audio/MasterBus.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

void BusVoice::Start(const AudioClip* c, float g, bool looped, double startSeconds) {
  clip = c;
  gain = g;
  loop = looped;
  position = std::clamp(startSeconds * c->sampleRate, 0.0, static_cast<double>(c->samples.size()));
  playing = true;
  paused = false;
  // Start resets the unison scale, so a caller that wants another value sets it afterwards.
  unison = 1;
}

namespace {

// "Spawn_2" and "Spawn_3" are variants of one sound: started together they stack the same way.
std::string_view SoundOf(const AudioClip& clip) {
  std::string_view name = clip.name;
  return name.substr(0, name.find('_'));
}

}  // namespace

int VoicesInUnison(const AudioClip* clip, const BusVoice* others, size_t count, const BusVoice* voice) {
  int n = 0;
  for (size_t i = 0; i < count; ++i) {
    const BusVoice& o = others[i];
    // The play head serves as the time since the start: at 44100 Hz, a voice counts while it is
    // below sample 2205.
    if (&o == voice || !o.Audible() || o.position >= UNISON_SECONDS * o.clip->sampleRate) continue;
    if (o.clip == clip || SoundOf(*o.clip) == SoundOf(*clip)) ++n;
  }
  return n;
}

void BusVoice::AddTo(float* mix, int frames, int channels, int deviceRate) {
  if (!Audible()) return;
  const auto& s = clip->samples;
  // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so every second frame falls between two
  // samples and is interpolated.
  const double step = static_cast<double>(clip->sampleRate) / deviceRate;
  const double size = static_cast<double>(s.size());
  const float scale = gain * unison * MasterBus::HEADROOM / 32767.0f;
  for (int f = 0; f < frames; ++f) {
    if (position >= size) {
      if (!loop) { Halt(); return; }
      // Subtracting the size keeps the fraction past the end, so a loop does not drift.
      position -= size;
    }
    size_t i = static_cast<size_t>(position);
    float frac = static_cast<float>(position - static_cast<double>(i));
    // At the last sample, a loop blends into the first one and a single play repeats the last.
    float a = s[i], b = s[i + 1 < s.size() ? i + 1 : (loop ? 0 : i)];
    float value = (a + (b - a) * frac) * scale;
    for (int ch = 0; ch < channels; ++ch) mix[f * channels + ch] += value;
    position += step;
  }
}

MasterLimiter::MasterLimiter(int sampleRate)
    : release_(static_cast<float>(std::exp(-1.0 / (RELEASE_SECONDS * std::max(sampleRate, 1))))) {}

void MasterLimiter::Process(const float* mix, int16_t* out, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float peak = 0;
    for (int ch = 0; ch < channels; ++ch) peak = std::max(peak, std::fabs(mix[f * channels + ch]));
    // Recover towards unity, but never above what keeps this frame under the ceiling.
    gain_ = 1 - (1 - gain_) * release_;
    // A peak of 1.78 brings the gain down to 0.89 / 1.78 = 0.5 within the same frame, for all
    // channels alike.
    if (peak * gain_ > CEILING) gain_ = CEILING / peak;
    for (int ch = 0; ch < channels; ++ch) {
      float v = std::clamp(mix[f * channels + ch] * gain_, -CEILING, CEILING);
      out[f * channels + ch] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
  }
}

void MasterBus::Render(std::vector<BusVoice*>& voices, int16_t* out, int frames) {
  mix_.assign(static_cast<size_t>(frames) * channels_, 0.0f);
  for (BusVoice* v : voices) v->AddTo(mix_.data(), frames, channels_, rate_);
  limiter_.Process(mix_.data(), out, frames, channels_);
}

}  // namespace engine
