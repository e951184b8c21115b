/*
 * Turns recipe files into clips on two background threads, one for sounds and one for music, and
 * hands out pointers to clips whose samples may still be on their way. Recipes are read and clip
 * objects created on the calling thread, so names and addresses are fixed before a thread starts
 * filling them. The loaded flag is the hand-over point: a render thread writes the samples first,
 * then sets it. Music start-up is guarded by musicMutex_, while the sound lists rely on
 * soundThread_ being joined before they change.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/synth/MusicRecipe.h"
#include "engine/core/ContentFile.h"
#include "engine/audio/synth/Sequencer.h"
#include "engine/audio/synth/Synthesiser.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

// Keeps a recipe beside the clip made from it. Tracks are held by unique_ptr, so a clip's address
// does not move when the list grows.
struct ClipLibrary::Track {
  MusicRecipe recipe;
  AudioClip clip;
};

namespace {
std::vector<std::string> JsonFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // A missing folder gives an empty list instead of an exception.
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& path : ContentFile::ListJsonFiles(folder)) files.push_back(path.string());
  return files;
}
double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

ClipLibrary& ClipLibrary::Global() {
  static ClipLibrary library;
  return library;
}

ClipLibrary::~ClipLibrary() {
  // The program is ending: nobody will hear what is still rendering.
  stopping_.store(true, std::memory_order_relaxed);
  // Both threads use members of this object, and destroying a std::thread that is still joinable
  // ends the program, so both are joined here after the stop flag is set.
  WaitForSounds();
  WaitForMusic();
}

void ClipLibrary::SetContentDirectory(std::string directory) { contentDirectory_ = std::move(directory); }

std::string ClipLibrary::contentDirectory() const {
  if (!contentDirectory_.empty()) return contentDirectory_;
  return ContentRoot().string();
}

const std::vector<const AudioClip*>& ClipLibrary::Sounds() {
  SoundsRendering();
  WaitForSounds();
  return sounds_;
}

void ClipLibrary::WaitForSounds() {
  if (soundThread_.joinable()) soundThread_.join();
}

const std::vector<const AudioClip*>& ClipLibrary::SoundsRendering() {
  if (soundsBuilt_) return sounds_;
  // Set before loading, so a folder with no recipes or broken ones is not read again on every
  // call.
  soundsBuilt_ = true;
  auto start = std::chrono::steady_clock::now();
  std::string folder = contentDirectory() + "/sounds";
  std::vector<std::string> files = JsonFiles(folder);
  if (files.empty()) Log::Error("Sounds: no recipes in " + folder);
  std::vector<std::string> names;
  for (const auto& file : files) {
    try {
      SoundRecipe recipe = LoadSoundRecipe(file);
      // The first recipe with a name wins; a later one is logged as an error and skipped, so clip
      // names such as "Spawn_1" do not come from two recipes.
      if (std::find(names.begin(), names.end(), recipe.name) != names.end())
        throw ContentError(recipe.file + ": /name \"" + recipe.name + "\" is already made by another recipe");
      names.push_back(recipe.name);
      soundRecipes_.push_back(std::move(recipe));
    } catch (const ContentError& e) {
      errors_.push_back(e.what());
      Log::Error(e.what());
    }
  }
  // Every clip is named now and filled in by the thread, in order.
  Synthesiser synth;
  for (const SoundRecipe& recipe : soundRecipes_)
    for (int i = 1; i <= recipe.variants; ++i) {
      auto clip = std::make_unique<AudioClip>(recipe.name + "_" + std::to_string(i), synth.sampleRate(), std::vector<int16_t>{});
      clip->loaded.store(false);
      soundClips_.push_back(std::move(clip));
    }
  for (const auto& c : soundClips_) sounds_.push_back(c.get());
  soundStats_.recipes = static_cast<int>(soundRecipes_.size());
  soundStats_.clips = static_cast<int>(sounds_.size());
  // The thread walks soundRecipes_ and soundClips_ without a lock, so neither may change until it
  // is joined.
  soundThread_ = std::thread([this, start] {
    Synthesiser synth;
    size_t next = 0;
    double audio = 0;
    for (const SoundRecipe& recipe : soundRecipes_)
      for (int i = 1; i <= recipe.variants; ++i) {
        if (stopping_.load(std::memory_order_relaxed)) return;
        // This loop must visit recipes and variants in the same order as the one that created the
        // clips. With variants 2 and 3, the second recipe's first variant is clip index 2.
        AudioClip& clip = *soundClips_[next++];
        clip.samples = Synthesiser::ToPcm(synth.RenderFloat(recipe, i));
        audio += clip.length();
        // The release store publishes the samples: a reader that sees the flag through an acquire
        // load also sees the finished data.
        clip.loaded.store(true, std::memory_order_release);
      }
    // Read only after the thread is joined (soundStats()).
    soundStats_.audioSeconds = audio;
    soundStats_.renderSeconds = Since(start);
  });
  return sounds_;
}

const AudioClip* ClipLibrary::FindSound(const std::string& clipName) {
  for (const AudioClip* c : Sounds())
    if (c->name == clipName) return c;
  return nullptr;
}

const std::vector<SoundRecipe>& ClipLibrary::soundRecipes() {
  Sounds();
  return soundRecipes_;
}

void ClipLibrary::ForgetSounds() {
  // The order matters: first the thread stops writing, then voices let go of the clips, and only
  // then are the clips freed.
  WaitForSounds();
  for (const auto& c : soundClips_) AudioDevice::Instance().ForgetClip(*c);
  ++soundsGeneration_;
  soundClips_.clear();
  sounds_.clear();
  soundRecipes_.clear();
  soundStats_ = {};
  errors_.clear();
}

void ClipLibrary::ReplaceSounds(std::vector<std::unique_ptr<AudioClip>> clips) {
  ForgetSounds();
  soundClips_ = std::move(clips);
  for (const auto& c : soundClips_) sounds_.push_back(c.get());
  soundStats_.clips = static_cast<int>(sounds_.size());
  // Marks the folder as built, so the next Sounds() call returns these clips instead of rendering
  // the content folder.
  soundsBuilt_ = true;
}

void ClipLibrary::ReloadSounds() {
  ForgetSounds();
  soundsBuilt_ = false;
}

// Callers hold musicMutex_, so this must not lock it itself. It fills tracks_ only once, so clips
// handed out while rendering is held are the same ones rendered later.
void ClipLibrary::LoadMusicRecipes() {
  if (recipesLoaded_) return;
  recipesLoaded_ = true;
  for (const auto& file : JsonFiles(contentDirectory() + "/music")) {
    try {
      auto track = std::make_unique<Track>();
      track->recipe = LoadMusicRecipe(file);
      track->clip.name = track->recipe.name;
      track->clip.sampleRate = Sequencer::SAMPLE_RATE;
      track->clip.loaded.store(false);
      tracks_.push_back(std::move(track));
    } catch (const ContentError& e) {
      errors_.push_back(e.what());
      Log::Error(e.what());
    }
  }
}

void ClipLibrary::StartMusicRendering() {
  std::lock_guard<std::mutex> lock(musicMutex_);
  if (musicStarted_) return;
  musicStarted_ = true;
  LoadMusicRecipes();
  // The thread writes only into clips not yet marked loaded; readers wait for the flag.
  musicThread_ = std::thread([this] {
    auto start = std::chrono::steady_clock::now();
    double audio = 0;
    Sequencer sequencer;
    // Lets a long render be cut short when the library is destroyed; the partial result is then
    // dropped below.
    sequencer.cancel = &stopping_;
    for (auto& t : tracks_) {
      std::vector<int16_t> samples = sequencer.Render(t->recipe);
      if (stopping_.load(std::memory_order_relaxed)) return;  // cut short: never marked loaded
      t->clip.samples = std::move(samples);
      audio += t->clip.length();
      t->clip.loaded.store(true, std::memory_order_release);
    }
    // Taken only after the rendering, so musicStats() is not blocked meanwhile and returns zeros
    // until every track is done.
    std::lock_guard<std::mutex> statsLock(musicMutex_);
    musicStats_.recipes = static_cast<int>(tracks_.size());
    musicStats_.clips = musicStats_.recipes;
    musicStats_.audioSeconds = audio;
    musicStats_.renderSeconds = Since(start);
  });
}

void ClipLibrary::WaitForMusic() {
  if (musicThread_.joinable()) musicThread_.join();
}

ClipLoadStats ClipLibrary::musicStats() {
  std::lock_guard<std::mutex> lock(musicMutex_);
  return musicStats_;
}

const AudioClip* ClipLibrary::Music(const std::string& name) {
  if (musicHeld_) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    LoadMusicRecipes();
  } else {
    StartMusicRendering();
  }
  for (auto& t : tracks_)
    if (t->recipe.name == name) return &t->clip;
  return nullptr;
}

std::vector<std::string> ClipLibrary::MusicNames() {
  StartMusicRendering();
  std::vector<std::string> names;
  for (auto& t : tracks_) names.push_back(t->recipe.name);
  return names;
}

}  // namespace engine
