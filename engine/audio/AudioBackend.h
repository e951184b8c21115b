// The output the voices play through: SDL_mixer on a real (or dummy) device, or the silent
// backend of the tests. Both run the same voice logic above them; a backend only starts,
// stops and mixes channels.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

// What a voice asks for when it starts: the backend plays the clip at `gain`; the rest is
// kept by the silent backend's record of what would have played.
struct PlayRequest {
  const AudioClip* clip = nullptr;
  float gain = 1;           // the voice volume × its bus volume, what the speaker gets
  float volume = 1;         // the voice's own volume
  int priority = 128;
  std::string group;        // the mixer group's name; empty: no group
  Vec3 position;
  bool loop = false;
  double startTime = 0;     // seconds into the clip
};

enum class ChannelKind {
  EFFECT,  // short effects (SDL_mixer channels)
  MUSIC,   // long tracks (mixed by our own music hook)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;

  // A channel for one voice; -1 when the backend has none left.
  virtual int OpenChannel(ChannelKind kind) = 0;
  virtual void CloseChannel(int channel) = 0;

  virtual void Play(int channel, const PlayRequest& request) = 0;
  virtual void Stop(int channel) = 0;
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  virtual void SetGain(int channel, float gain) = 0;
  // Playing and not paused.
  virtual bool IsPlaying(int channel) const = 0;
  virtual bool IsPaused(int channel) const = 0;
  // Seconds into the current clip.
  virtual double PlaybackTime(int channel) const = 0;

  // Real seconds passed (the silent backend moves its play heads; a device ignores it).
  virtual void Advance(double realSeconds) {}
  // A clip is about to be freed: stop whatever plays it.
  virtual void ForgetClip(const AudioClip& clip) {}
};

}  // namespace engine
