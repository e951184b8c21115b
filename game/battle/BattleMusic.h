// The battle's music as the battle controller drives it (play, pause with the clock, stop on
// leaving), played by the engine's music player on the Game object.
#pragma once

#include <string>

#include "engine/audio/MusicPlayer.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

class BattleMusic : public MusicPlayer {
 public:
  explicit BattleMusic(engine::MusicPlayer& player) : player_(player) {}

  void SetClip(const std::string& clip) override {
    MusicPlayer::SetClip(clip);
    started_ = failed_ = false;
  }
  bool IsActive() const override { return player_.enabled(); }
  void SetActive(bool active) override {
    if (!active) player_.Stop();
    player_.SetEnabled(active);
  }
  bool IsPlaying() const override { return player_.isPlaying(); }
  void Play() override {
    if (clip().empty() || failed_) return;
    if (started_) {
      player_.Resume();
      return;
    }
    started_ = player_.Play(clip());
    // A track that does not exist stays silent instead of being asked for every frame.
    failed_ = !started_;
  }
  void Pause() override { player_.Pause(); }
  void SetLoop(bool loop) override {
    MusicPlayer::SetLoop(loop);
    player_.SetLoop(loop);
  }

 private:
  engine::MusicPlayer& player_;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace veloria
