/*
 * Holds the settings of one sound and passes them to a channel of the current audio backend. The
 * settings live here, so they outlast Detach and Reattach, but playback does not, since Detach
 * stops the channel. Without a channel Backend() is null, and calls change only the stored state.
 */
#include "engine/audio/Voice.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

Voice::Voice(ChannelKind kind) : kind_(kind) {
  AudioDevice::Instance().Register(*this);
  Reattach();
}

Voice::~Voice() {
  Detach();
  AudioDevice::Instance().Unregister(*this);
}

void Voice::Reattach() {
  backend_ = &AudioDevice::Instance().backend();
  // May be -1 when the backend has no channel left; the voice then stays silent.
  channel_ = backend_->OpenChannel(kind_);
}

void Voice::Detach() {
  if (backend_ && channel_ >= 0) {
    backend_->Stop(channel_);
    backend_->CloseChannel(channel_);
  }
  channel_ = -1;
  backend_ = nullptr;
}

AudioBackend* Voice::Backend() const { return channel_ >= 0 ? backend_ : nullptr; }

void Voice::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  RefreshGain();
}

void Voice::SetOutputGroup(MixerGroup* group) {
  outputGroup_ = group;
  RefreshGain();
}

// A volume of 0.5 in a group at 0.8 gives 0.4; no group counts as 1.
float Voice::gain() const { return volume_ * (outputGroup_ ? outputGroup_->EffectiveVolume() : 1.0f); }

void Voice::RefreshGain() {
  if (AudioBackend* b = Backend()) b->SetGain(channel_, gain());
}

void Voice::Start(double at) {
  AudioBackend* b = Backend();
  if (!b || !clip_ || !clip_->isLoaded()) return;
  PlayRequest r;
  r.clip = clip_;
  r.gain = gain();
  r.volume = volume_;
  r.priority = priority_;
  r.group = outputGroup_ ? outputGroup_->name() : "";
  r.position = position_;
  r.loop = loop_;
  r.startTime = at;
  b->Play(channel_, r);
}

void Voice::Play() {
  Start(pendingTime_);
  // An offset serves one start, so the next Play begins at 0 unless SetTime is called again.
  pendingTime_ = 0;
}

void Voice::Stop() {
  if (AudioBackend* b = Backend()) b->Stop(channel_);
  pendingTime_ = 0;
}

void Voice::Pause() {
  if (AudioBackend* b = Backend()) b->Pause(channel_);
}

void Voice::UnPause() {
  if (AudioBackend* b = Backend()) b->Resume(channel_);
}

bool Voice::IsPlaying() const {
  AudioBackend* b = Backend();
  return b && b->IsPlaying(channel_);
}

bool Voice::IsPaused() const {
  AudioBackend* b = Backend();
  return b && b->IsPaused(channel_);
}

double Voice::time() const {
  AudioBackend* b = Backend();
  if (b && (b->IsPlaying(channel_) || b->IsPaused(channel_))) return b->PlaybackTime(channel_);
  return pendingTime_;
}

void Voice::SetTime(double seconds) {
  seconds = std::max(0.0, seconds);
  // Once the length is known, the time is held within it: 5 s on a 3 s clip becomes 3 s.
  if (clip_ && clip_->isLoaded() && clip_->length() > 0) seconds = std::min(seconds, clip_->length());
  // A playing voice is started again at the new position; otherwise the time is stored for the
  // next Play.
  if (IsPlaying()) Start(seconds);
  else pendingTime_ = seconds;
}

}  // namespace engine
