// The audio mixer: volume buses ("mixer groups") in a small tree, and the snapshots the
// menus move it to when the player switches music or effects on or off. A move to a
// snapshot glides every bus level over the given real seconds (the pause menu stops the
// game clock, so transitions never use it).
//
//   Master ─┬─ Music
//           └─ Effects ─┬─ UI, Default, Duck1, Duck2, Duck3
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MixerGroup {
 public:
  MixerGroup(std::string name, MixerGroup* parent) : name_(std::move(name)), parent_(parent) {}
  const std::string& name() const { return name_; }
  MixerGroup* parent() const { return parent_; }
  float volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume < 0 ? 0 : volume; }
  // This bus's level times every bus above it: what a voice routed here is multiplied by.
  float EffectiveVolume() const { return parent_ ? volume_ * parent_->EffectiveVolume() : volume_; }

 private:
  std::string name_;
  MixerGroup* parent_;
  float volume_ = 1;
};

struct MixerSnapshot {
  std::string name;
  std::map<std::string, float> levels;  // bus name → level; buses not named keep theirs
};

class AudioMixer {
 public:
  static constexpr const char* MASTER = "Master";
  static constexpr const char* MUSIC = "Music";
  static constexpr const char* EFFECTS = "Effects";
  static constexpr const char* UI = "UI";
  static constexpr const char* DEFAULT = "Default";
  static constexpr const char* DUCK1 = "Duck1";
  static constexpr const char* DUCK2 = "Duck2";
  static constexpr const char* DUCK3 = "Duck3";

  AudioMixer();

  MixerGroup* FindGroup(const std::string& name) const;
  MixerGroup& Group(const std::string& name) const;  // one of the names above
  const std::vector<std::unique_ptr<MixerGroup>>& groups() const { return groups_; }

  // "MusicWithEffects", "MusicWithNoEffects", "EffectsWithNoMusic", "NoMusicNoEffects".
  const std::vector<MixerSnapshot>& snapshots() const { return snapshots_; }
  const MixerSnapshot* FindSnapshot(const std::string& name) const;
  // Glides to the snapshot over `seconds` (0: at once). False, with a log line, for an
  // unknown name (the levels stay as they are).
  bool TransitionToSnapshot(const std::string& name, float seconds);
  const std::string& currentSnapshot() const { return current_; }
  bool isTransitioning() const { return transitionLeft_ > 0; }

  // Every bus back to 1, no glide, snapshot "MusicWithEffects".
  void ResetLevels();

  // Real seconds passed.
  void Update(float realSeconds);

 private:
  std::vector<std::unique_ptr<MixerGroup>> groups_;
  std::vector<MixerSnapshot> snapshots_;
  std::string current_;
  std::map<MixerGroup*, std::pair<float, float>> transition_;  // bus → (from, to)
  float transitionLength_ = 0;
  float transitionLeft_ = 0;
};

}  // namespace engine
