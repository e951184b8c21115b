// A music player on a scene object: plays a track of the music library by name, looping by
// default, through the mixer's music bus (so the "no music" snapshots silence it). A track
// still rendering in the background starts as soon as it has finished loading.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"

namespace engine {

class MusicPlayer : public AudioSource {
 public:
  MusicPlayer();

  // Plays `name` from `offset` seconds; false (and silence) when there is no such track.
  bool Play(const std::string& name, double offset = 0);
  using AudioSource::Play;
  void Resume() { UnPause(); }
  void SetVolume(float volume) { voice().SetVolume(volume); }
  float volume() const { return voice().volume(); }
  void SetLoop(bool loop) { voice().SetLoop(loop); }
  // The track's clip has finished rendering.
  bool isLoaded() const { return clip() && clip()->isLoaded(); }
  const std::string& trackName() const { return trackName_; }

 private:
  std::string trackName_;
};

}  // namespace engine
