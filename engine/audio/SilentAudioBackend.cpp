/*
 * Simulates playback with a clock instead of sound. Play fills in a channel's state and appends a
 * record, and Advance moves the clock and the channel times on, so no clip progresses or ends
 * until Advance is called. The calls that take a channel number look it up through Find, which
 * gives null for a channel that is not open; they then do nothing or return false, zero or null.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {

// Hands out the lowest closed slot before adding one. The list never shrinks, so the numbers of
// open channels stay valid.
int SilentAudioBackend::OpenChannel(ChannelKind) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (!channels_[i].open) {
      channels_[i] = Channel{};
      channels_[i].open = true;
      return static_cast<int>(i);
    }
  channels_.push_back(Channel{});
  channels_.back().open = true;
  return static_cast<int>(channels_.size() - 1);
}

void SilentAudioBackend::CloseChannel(int channel) {
  if (auto* c = Find(channel)) *c = Channel{};
}

SilentAudioBackend::Channel* SilentAudioBackend::Find(int channel) {
  if (channel < 0 || channel >= static_cast<int>(channels_.size()) || !channels_[channel].open) return nullptr;
  return &channels_[channel];
}
const SilentAudioBackend::Channel* SilentAudioBackend::Find(int channel) const {
  return const_cast<SilentAudioBackend*>(this)->Find(channel);
}

void SilentAudioBackend::Play(int channel, const PlayRequest& r) {
  Channel* c = Find(channel);
  if (!c || !r.clip) return;
  c->clip = r.clip;
  c->playing = true;
  c->paused = false;
  c->loop = r.loop;
  c->time = r.startTime;
  c->gain = r.gain;
  // A full history loses its older half in one go: 50000 records become 25000, and the new one
  // makes 25001. Shifting the vector is therefore rare instead of happening on each start.
  if (records_.size() >= MAX_RECORDS) records_.erase(records_.begin(), records_.begin() + MAX_RECORDS / 2);
  records_.push_back(Record{channel, r.clip->name, r.gain, r.volume, r.priority, r.group, r.position, r.loop, r.startTime, now_});
}

void SilentAudioBackend::Stop(int channel) {
  if (auto* c = Find(channel)) { c->playing = false; c->paused = false; c->clip = nullptr; c->time = 0; }
}
void SilentAudioBackend::Pause(int channel) {
  if (auto* c = Find(channel); c && c->playing) c->paused = true;
}
void SilentAudioBackend::Resume(int channel) {
  if (auto* c = Find(channel)) c->paused = false;
}
void SilentAudioBackend::SetGain(int channel, float gain) {
  if (auto* c = Find(channel)) c->gain = gain;
}
bool SilentAudioBackend::IsPlaying(int channel) const {
  const Channel* c = Find(channel);
  return c && c->playing && !c->paused;
}
bool SilentAudioBackend::IsPaused(int channel) const {
  const Channel* c = Find(channel);
  return c && c->playing && c->paused;
}
double SilentAudioBackend::PlaybackTime(int channel) const {
  const Channel* c = Find(channel);
  return c && c->playing ? c->time : 0.0;
}
float SilentAudioBackend::Gain(int channel) const {
  const Channel* c = Find(channel);
  return c ? c->gain : 0.0f;
}
const AudioClip* SilentAudioBackend::ClipOn(int channel) const {
  const Channel* c = Find(channel);
  return c && c->playing ? c->clip : nullptr;
}

void SilentAudioBackend::Advance(double realSeconds) {
  now_ += realSeconds;
  for (auto& c : channels_) {
    if (!c.open || !c.playing || c.paused || !c.clip) continue;
    c.time += realSeconds;
    double length = c.clip->length();
    if (c.time >= length) {
      // A loop keeps the overshoot: a 2 s clip at 1.9 s advanced by 0.5 s reaches 2.4 s and wraps
      // to 0.4 s. A clip of zero length ends even when looping, since fmod by zero gives no
      // number.
      if (c.loop && length > 0) c.time = std::fmod(c.time, length);
      else { c.playing = false; c.clip = nullptr; c.time = 0; }
    }
  }
}

void SilentAudioBackend::ForgetClip(const AudioClip& clip) {
  // Drops the pointer on every channel that holds it, so Advance and ClipOn cannot touch a clip
  // that is gone.
  for (auto& c : channels_)
    if (c.clip == &clip) { c.playing = false; c.paused = false; c.clip = nullptr; }
}

}  // namespace engine
