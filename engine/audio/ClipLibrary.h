// Every clip the game can play, made by our own synthesiser from the recipes in content/:
// the resource folder "Sounds" (effects, from content/sounds) and the music tracks (from
// content/music). Both render on background threads so start-up never waits for them; a clip
// reports when it has finished loading, and players wait for that. Leaving the program stops
// the rendering at once instead of waiting for it.
#pragma once

#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/SoundRecipe.h"

namespace engine {

struct ClipLoadStats {
  int recipes = 0;
  int clips = 0;
  double renderSeconds = 0;  // wall time spent rendering
  double audioSeconds = 0;   // total length of what was rendered
};

class ClipLibrary {
 public:
  static ClipLibrary& Global();
  ~ClipLibrary();

  // The content folder holding sounds/ and music/. Default: the game's content root.
  void SetContentDirectory(std::string directory);
  std::string contentDirectory() const;

  // The folder "Sounds": recipe files in name order, each recipe's variants in order, all
  // rendered (waits for the rendering).
  const std::vector<const AudioClip*>& Sounds();
  // The same clips at once, while they may still be rendering (check `isLoaded()` before
  // reading samples): every name and variant is there from the start, so a choice among
  // them is the same whether or not the rendering has finished.
  const std::vector<const AudioClip*>& SoundsRendering();
  void WaitForSounds();
  const AudioClip* FindSound(const std::string& clipName);
  const std::vector<SoundRecipe>& soundRecipes();
  const ClipLoadStats& soundStats() { Sounds(); return soundStats_; }
  // Content errors met while loading (each also logged); a broken recipe is skipped.
  const std::vector<std::string>& errors() const { return errors_; }
  // Tests: replace the folder with these clips (voices playing old clips are stopped).
  void ReplaceSounds(std::vector<std::unique_ptr<AudioClip>> clips);
  // Render content/sounds again on next use.
  void ReloadSounds();
  // Changes whenever the folder's clips are replaced or dropped (holders of clip pointers
  // such as the sound manager's library compare it to know they must reload).
  uint64_t soundsGeneration() const { return soundsGeneration_; }

  // A music track by name ("MenuMusic"); null when there is no such recipe. The clip may
  // still be rendering: check `isLoaded()` before reading its samples.
  const AudioClip* Music(const std::string& name);
  std::vector<std::string> MusicNames();
  // Starts rendering every track in the background (first Music() call does it too).
  void StartMusicRendering();
  // While held, Music() hands out its tracks without rendering them: a battle played with
  // nobody listening (the battle runner) must not spend a core on music. A track handed out
  // meanwhile stays unloaded, so its player stays silent, as it would while rendering.
  void HoldMusicRendering(bool held) { musicHeld_ = held; }
  bool musicRenderingHeld() const { return musicHeld_; }
  bool musicRenderingStarted() {
    std::lock_guard<std::mutex> lock(musicMutex_);
    return musicStarted_;
  }
  void WaitForMusic();
  ClipLoadStats musicStats();

 private:
  ClipLibrary() = default;
  void ForgetSounds();
  void LoadMusicRecipes();

  std::string contentDirectory_;
  bool soundsBuilt_ = false;
  std::thread soundThread_;
  std::atomic<bool> stopping_{false};
  uint64_t soundsGeneration_ = 1;
  std::vector<std::unique_ptr<AudioClip>> soundClips_;
  std::vector<const AudioClip*> sounds_;
  std::vector<SoundRecipe> soundRecipes_;
  ClipLoadStats soundStats_;
  std::vector<std::string> errors_;

  struct Track;
  bool musicStarted_ = false;
  bool musicHeld_ = false;
  bool recipesLoaded_ = false;
  std::vector<std::unique_ptr<Track>> tracks_;
  std::thread musicThread_;
  std::mutex musicMutex_;
  ClipLoadStats musicStats_;
};

}  // namespace engine
