// The sound-effect player of the whole program: every part of the game plays an effect by
// name, one of the name's variants is picked at random and started on one of a pool of 20
// voices, routed to one of five mixer groups. Created on first use, it survives scene
// changes and builds its library once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"

namespace engine {

class TemplateRegistry;

class SoundManager : public Component, public SingleInstance<SoundManager> {
 public:
  enum MIXER_GROUP : int { UI = 0, DEFAULT = 1, DUCK1 = 2, DUCK2 = 3, DUCK3 = 4 };

  static constexpr int NUM_AUDIO_SOURCES = 20;
  static inline bool hasLoaded = false;
  static inline bool hasInit = false;

  // The outputs for MIXER_GROUP 0…4 (buses of the audio mixer).
  MixerGroup* UIMixerGroup = nullptr;
  MixerGroup* defaultMixerGroup = nullptr;
  MixerGroup* duck1MixerGroup = nullptr;
  MixerGroup* duck2MixerGroup = nullptr;
  MixerGroup* duck3MixerGroup = nullptr;

  // The library: key (a clip's name up to its first "_") → its clips in load order.
  // (Looked up by string_view: a play allocates nothing.)
  std::map<std::string, std::vector<const AudioClip*>, std::less<>> sounds;
  std::array<AudioSource*, NUM_AUDIO_SOURCES> audioSources{};

  // Creates the manager (from the template "SoundManager" when one is registered) unless
  // one exists or is being made.
  static void Init();
  // Builds the library from the folder "Sounds"; `preload` has no effect.
  void Load(bool preload);
  static void PlayRandomSound(std::string_view sound, Vec3 position, float volumeModifier = 1,
                              bool onlyIfOnScreen = false, int priority = 128, int mixerGroup = DEFAULT);
  // The group for 0…4; null for any other value.
  MixerGroup* GetMixerGroup(int mixerGroup) const;

  // What the on-screen test and the voice depth read: the game sets this to its camera.
  struct ScreenView {
    Vec3 cameraPosition;
    float screenWidth = 0;  // world units
  };
  // Without a provider every position counts as on screen and the camera sits at z = 0.
  static void SetScreenProvider(std::function<ScreenView()> provider);

  // "Rage_2" → "Rage"; a name with no "_" is its own key.
  static std::string SoundKey(const std::string& clipName);
  // Registers the template "SoundManager" (the manager with its pool).
  static void RegisterTemplate(TemplateRegistry& registry);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Play(std::string_view sound, Vec3 position, float volumeModifier, bool onlyIfOnScreen, int priority,
            int mixerGroup);
  AudioSource* ChooseVoice(int priority) const;
  bool isDuplicate_ = false;
  uint64_t loadedGeneration_ = 0;
};

}  // namespace engine
