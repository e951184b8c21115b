/*
 * Owns the mixer and the current output backend, and keeps a list of registered voices that it
 * does not own. Each update moves the mixer first, then passes changed bus levels to the voices,
 * and last advances the backend. The backend can be swapped while voices exist, because they are
 * detached from the old one and attached to the new.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice::AudioDevice()
    : backend_(std::make_unique<SilentAudioBackend>()), mixer_(std::make_unique<AudioMixer>()) {}

AudioDevice& AudioDevice::Instance() {
  static AudioDevice device;
  return device;
}

void AudioDevice::UseBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices must let go while the old backend still exists, since the assignment below destroys it.
  for (Voice* v : voices_) v->Detach();
  backend_ = std::move(backend);
  for (Voice* v : voices_) v->Reattach();
}

SilentAudioBackend& AudioDevice::UseSilent() {
  auto silent = std::make_unique<SilentAudioBackend>();
  // Moving the unique_ptr hands over ownership but not the object's address, so this reference
  // stays valid until the backend is replaced again.
  SilentAudioBackend& ref = *silent;
  UseBackend(std::move(silent));
  return ref;
}

SilentAudioBackend* AudioDevice::silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void AudioDevice::Reset() {
  UseSilent();
  // The buses stay (voices and managers keep pointers to them); only their levels reset.
  mixer_->ResetLevels();
}

std::string AudioDevice::OpenSdl(const AudioDeviceOptions& options) {
  auto sdl = SdlMixerBackend::Open(options);
  if (!sdl) {
    Log::Warning("Audio: no SDL_mixer output, sounds are silent");
    UseSilent();
    return "silent";
  }
  std::string name = sdl->Name();
  UseBackend(std::move(sdl));
  return name;
}

void AudioDevice::Update(double realSeconds) {
  mixer_->Update(static_cast<float>(realSeconds));
  // Any bus level that moved since the last update (a glide, or a level set by hand)
  // reaches the playing voices now.
  bool changed = lastLevels_.size() != mixer_->groups().size();
  // Comparing sizes first makes a newly added bus count as a change; its new entry starts at 0 and
  // is filled below.
  lastLevels_.resize(mixer_->groups().size());
  for (size_t i = 0; i < lastLevels_.size(); ++i) {
    float level = mixer_->groups()[i]->volume();
    if (lastLevels_[i] != level) changed = true;
    lastLevels_[i] = level;
  }
  if (changed)
    for (Voice* v : voices_) v->RefreshGain();
  backend_->Advance(realSeconds);
}

void AudioDevice::UpdateOncePerFrame(World& world) {
  uint64_t frame = world.clock().frameCount();
  // Further calls for the same world and frame return here, so time is not advanced twice.
  if (&world == lastWorld_ && frame == lastFrame_) return;
  lastWorld_ = &world;
  lastFrame_ = frame;
  Update(world.clock().unscaledDeltaTime());
}

void AudioDevice::ForgetClip(const AudioClip& clip) {
  for (Voice* v : voices_)
    if (v->clip() == &clip) {
      // The voice stops before it loses its clip, and the backend is told last, once no registered
      // voice refers to the clip.
      v->Stop();
      v->SetClip(nullptr);
    }
  backend_->ForgetClip(clip);
}

void AudioDevice::StopAll() {
  for (Voice* v : voices_) v->Stop();
}

void AudioDevice::Register(Voice& voice) { voices_.push_back(&voice); }

void AudioDevice::Unregister(Voice& voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
}

}  // namespace engine
