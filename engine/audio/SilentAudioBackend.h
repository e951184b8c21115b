// The backend of the tests and of headless runs: plays nothing, but keeps time for every
// channel (a clip ends after its length of real time) and records every start, so a test
// can read what a player would have heard: clip, volume, priority, group and position.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Record {
    int channel = -1;
    std::string clip;
    float gain = 1;
    float volume = 1;
    int priority = 128;
    std::string group;
    Vec3 position;
    bool loop = false;
    double startTime = 0;
    double at = 0;  // the backend's clock when it started
  };

  std::string Name() const override { return "silent"; }
  int OpenChannel(ChannelKind kind) override;
  void CloseChannel(int channel) override;
  void Play(int channel, const PlayRequest& request) override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void SetGain(int channel, float gain) override;
  bool IsPlaying(int channel) const override;
  bool IsPaused(int channel) const override;
  double PlaybackTime(int channel) const override;
  void Advance(double realSeconds) override;
  void ForgetClip(const AudioClip& clip) override;

  // The most recent starts (at most MAX_RECORDS, oldest first: a long headless run keeps
  // only its latest history).
  static constexpr size_t MAX_RECORDS = 50000;
  const std::vector<Record>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  float Gain(int channel) const;
  const AudioClip* ClipOn(int channel) const;
  double now() const { return now_; }

 private:
  struct Channel {
    bool open = false;
    const AudioClip* clip = nullptr;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double time = 0;
    float gain = 1;
  };
  Channel* Find(int channel);
  const Channel* Find(int channel) const;

  std::vector<Channel> channels_;
  std::vector<Record> records_;
  double now_ = 0;
};

}  // namespace engine
