#include "game/progress/SoundSettingsData.h"

#include <climits>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace veloria {

namespace {

// 1 is on and any other integer off; anything but 0 or 1 is said once, since it was not written
// by us. A value that is not an integer at all reads as the default: on.
bool ReadSwitch(const std::string& key) {
  engine::Store& store = engine::Store::Instance();
  if (!store.HasKey(key)) return true;
  const int value = store.GetInt(key, INT_MIN);
  if (value == INT_MIN) {
    engine::Log::Warning("SoundSettingsData: stored \"" + key + "\" is not an integer; using the default (on)");
    return true;
  }
  if (value != 0 && value != 1)
    engine::Log::Warning("SoundSettingsData: stored \"" + key + "\" = " + std::to_string(value) +
                         " is neither 0 nor 1; it reads as off");
  return value == 1;
}

// The switch that changed is written; the other one only when nothing is stored for it yet,
// so a toggle never rewrites a value the player (or a newer build) left there.
void WriteSwitch(const std::string& key, bool on, const std::string& otherKey, bool otherOn) {
  engine::Store& store = engine::Store::Instance();
  store.SetInt(key, on ? 1 : 0);
  if (!store.HasKey(otherKey)) store.SetInt(otherKey, otherOn ? 1 : 0);
  store.Save();
}

}  // namespace

void SoundSettingsData::Load() {
  if (isLoaded) return;
  isLoaded = true;
  isMusicEnabled = ReadSwitch(MUSIC_KEY);
  isEffectsEnabled = ReadSwitch(EFFECTS_KEY);
}

bool SoundSettingsData::IsMusicEnabled() {
  Load();
  return isMusicEnabled;
}

bool SoundSettingsData::IsSoundEnabled() {
  Load();
  return isEffectsEnabled;
}

void SoundSettingsData::SetMusicEnabled(bool value) {
  Load();
  isMusicEnabled = value;
  WriteSwitch(MUSIC_KEY, value, EFFECTS_KEY, isEffectsEnabled);
}

void SoundSettingsData::SetEffectsEnabled(bool value) {
  Load();
  isEffectsEnabled = value;
  WriteSwitch(EFFECTS_KEY, value, MUSIC_KEY, isMusicEnabled);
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
