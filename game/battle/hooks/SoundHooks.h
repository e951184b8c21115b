// Where the battle and the stores ask for a sound effect or the battle music. The sound
// playback module plugs its implementation in here; until then every call is silent, and
// tests install a recording sink to check which sounds the rules ask for.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace veloria {

class SoundHooks {
 public:
  enum class MIXER_GROUP { UI, DEFAULT, DUCK1, DUCK2, DUCK3 };

  // The one way to play a sound effect by name (the sound manager's PlayRandomSound).
  struct Sink {
    virtual ~Sink() = default;
    virtual void PlayRandomSound(const std::string& sound, engine::Vec3 position, float volumeModifier,
                                 bool onlyIfOnScreen, int priority, MIXER_GROUP mixerGroup) {}
  };

  static void PlayRandomSound(const std::string& sound, engine::Vec3 position, float volumeModifier,
                              bool onlyIfOnScreen, int priority, MIXER_GROUP mixerGroup) {
    if (sink_) sink_->PlayRandomSound(sound, position, volumeModifier, onlyIfOnScreen, priority, mixerGroup);
  }
  static void SetSink(Sink* sink) { sink_ = sink; }
  // Where "at the camera position" is: kept up to date by whoever moves the camera.
  static inline engine::Vec3 cameraPosition;
  static Sink* sink() { return sink_; }

 private:
  static inline Sink* sink_ = nullptr;
};

// The battle's music player (the audio source on the Game object).
class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  virtual void SetClip(const std::string& clip) { clip_ = clip; }
  const std::string& clip() const { return clip_; }
  virtual bool IsActive() const { return active_; }
  virtual void SetActive(bool active) { active_ = active; }
  virtual bool IsPlaying() const { return playing_; }
  virtual void Play() { playing_ = true; }
  virtual void Pause() { playing_ = false; }
  // Whether the track starts again when it ends (it does unless a level says otherwise).
  virtual void SetLoop(bool loop) { loop_ = loop; }
  bool loops() const { return loop_; }

 private:
  std::string clip_;
  bool active_ = true;
  bool playing_ = false;
  bool loop_ = true;
};

}  // namespace veloria
