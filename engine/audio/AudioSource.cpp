/*
 * Ties a voice to its scene object and holds back a clip that is not loaded yet: Play only sets
 * waiting_, and OnFrame starts the voice later.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Play() {
  voice_.SetPosition(object().position());
  if (voice_.clip() && !voice_.clip()->isLoaded()) {
    waiting_ = true;
    return;
  }
  waiting_ = false;
  voice_.Play();
}

void AudioSource::Stop() {
  // Without this, a source stopped while its clip still renders would start by itself afterwards.
  waiting_ = false;
  voice_.Stop();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnFrame() {
  AudioDevice::Instance().UpdateOncePerFrame(world());
  if (waiting_ && voice_.clip() && voice_.clip()->isLoaded()) {
    waiting_ = false;
    voice_.Play();
  }
}

void AudioSourcePlaybackOffset::OnStart() {
  if (auto* source = GetComponent<AudioSource>()) source->SetTime(offset);
}

}  // namespace engine
