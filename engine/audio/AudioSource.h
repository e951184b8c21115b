// An audio source on a scene object: a voice that plays one clip at the object's position
// — the sound manager's pool voices, and the sources objects own (a beam's hum, the map's
// marching drum, a music track). It stops when its object is disabled and goes with it.
#pragma once

#include "engine/audio/Voice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  explicit AudioSource(ChannelKind kind = ChannelKind::EFFECT) : voice_(kind) {}

  Voice& voice() { return voice_; }
  const Voice& voice() const { return voice_; }

  // Starts when the object is enabled (off by default: the pool's voices wait to be asked).
  bool playOnAwake = false;

  const AudioClip* clip() const { return voice_.clip(); }
  void SetClip(const AudioClip* clip) { voice_.SetClip(clip); }

  // Starts the clip at the object's position; a clip still rendering starts once it is ready.
  void Play();
  void Stop();
  void Pause() { voice_.Pause(); }
  void UnPause() { voice_.UnPause(); }
  // Playing, or waiting for its clip to finish loading.
  bool isPlaying() const { return waiting_ || voice_.IsPlaying(); }
  double time() const { return voice_.time(); }
  void SetTime(double seconds) { voice_.SetTime(seconds); }

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  Voice voice_;
  bool waiting_ = false;
};

// Starts its object's source at `offset` seconds into the clip.
class AudioSourcePlaybackOffset : public Component {
 public:
  float offset = 0;
  void OnStart() override;
};

}  // namespace engine
