// The player's two sound switches — music on or off, effects on or off — kept in the
// key-value store, and the mixer snapshot that the pair stands for. The main menu and the
// pause menu move the mixer to that snapshot when they open or a switch changes.
#pragma once

#include <string>

namespace veloria {

class SoundSettingsData {
 public:
  static inline const std::string MUSIC_KEY = "isMusicEnabled";
  static inline const std::string EFFECTS_KEY = "isEffectsEnabled";
  static constexpr float SNAPSHOT_TRANSITION_SECONDS = 0.5f;

  static inline bool isMusicEnabled = true;
  static inline bool isEffectsEnabled = true;
  static inline bool isLoaded = false;

  // Once per run: each switch is on when its stored value is 1 (absent reads as 1).
  static void Load();
  static bool IsMusicEnabled();
  static bool IsSoundEnabled();
  static void SetMusicEnabled(bool value);
  static void SetEffectsEnabled(bool value);
  // Writes both switches (1 on, 0 off) and saves the store at once.
  static void Save();
  // "MusicWithEffects", "MusicWithNoEffects", "EffectsWithNoMusic" or "NoMusicNoEffects".
  static std::string GetAudioMixerSnapshotName();
  // Moves the audio mixer to the switches' snapshot over `seconds` of real time.
  static void ApplyToMixer(float seconds = SNAPSHOT_TRANSITION_SECONDS);

  // Tests: forget what was loaded, as a restart of the program does.
  static void ResetStaticState();
};

}  // namespace veloria
