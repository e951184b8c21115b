#include "game/progress/SoundSettingsData.h"

#include "engine/audio/AudioDevice.h"
#include "engine/store/Store.h"

namespace veloria {

void SoundSettingsData::Load() {
  if (isLoaded) return;
  isLoaded = true;
  engine::Store& store = engine::Store::Instance();
  isMusicEnabled = store.GetInt(MUSIC_KEY, 1) == 1;
  isEffectsEnabled = store.GetInt(EFFECTS_KEY, 1) == 1;
}

bool SoundSettingsData::IsMusicEnabled() {
  Load();
  return isMusicEnabled;
}

bool SoundSettingsData::IsSoundEnabled() {
  Load();
  return isEffectsEnabled;
}

// Load first: a save writes both switches, and one that was never read would otherwise be
// written back as its default, turning a muted switch on again.
void SoundSettingsData::SetMusicEnabled(bool value) {
  Load();
  isMusicEnabled = value;
  Save();
}

void SoundSettingsData::SetEffectsEnabled(bool value) {
  Load();
  isEffectsEnabled = value;
  Save();
}

void SoundSettingsData::Save() {
  engine::Store& store = engine::Store::Instance();
  store.SetInt(EFFECTS_KEY, isEffectsEnabled ? 1 : 0);
  store.SetInt(MUSIC_KEY, isMusicEnabled ? 1 : 0);
  store.Save();
}

std::string SoundSettingsData::GetAudioMixerSnapshotName() {
  Load();
  if (isMusicEnabled) return isEffectsEnabled ? "MusicWithEffects" : "MusicWithNoEffects";
  return isEffectsEnabled ? "EffectsWithNoMusic" : "NoMusicNoEffects";
}

void SoundSettingsData::ApplyToMixer(float seconds) {
  engine::AudioDevice::Instance().mixer().TransitionToSnapshot(GetAudioMixerSnapshotName(), seconds);
}

void SoundSettingsData::ResetStaticState() {
  isMusicEnabled = true;
  isEffectsEnabled = true;
  isLoaded = false;
}

}  // namespace veloria
