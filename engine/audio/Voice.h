// An audio voice: one clip playing at a position with a volume, a priority and an output
// mixer group — the pool entries of the sound manager, and the sources that objects own
// (a beam's hum, the map's march). Its loudness is its volume times its group's level.
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"

namespace engine {

class Voice {
 public:
  explicit Voice(ChannelKind kind = ChannelKind::EFFECT);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  const AudioClip* clip() const { return clip_; }
  void SetClip(const AudioClip* clip) { clip_ = clip; }
  // 0…1; larger requests play at full volume, as a source's volume is capped at 1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // 0…256, lower is more important.
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  MixerGroup* outputGroup() const { return outputGroup_; }
  void SetOutputGroup(MixerGroup* group);
  Vec3 position() const { return position_; }
  void SetPosition(Vec3 position) { position_ = position; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float dopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float level) { dopplerLevel_ = level; }

  // Starts the clip from the beginning (or from the time set while stopped).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip; setting it while playing jumps there, while stopped it is where
  // the next Play starts.
  double time() const;
  void SetTime(double seconds);

  // Re-reads the group level (the device calls this while the mixer glides).
  void RefreshGain();
  float gain() const;
  int channel() const { return channel_; }
  // The device changed backend: take a channel on the new one.
  void Reattach();
  void Detach();

 private:
  AudioBackend* Backend() const;
  void Start(double at);

  ChannelKind kind_;
  int channel_ = -1;
  AudioBackend* backend_ = nullptr;
  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  int priority_ = 128;
  MixerGroup* outputGroup_ = nullptr;
  Vec3 position_;
  bool loop_ = false;
  float dopplerLevel_ = 1;
  double pendingTime_ = 0;
};

}  // namespace engine
