/*
 * Builds a fixed tree of buses and four snapshots, then moves bus volumes as real time passes.
 * TransitionToSnapshot either sets the levels at once or stores a start and end level for each
 * bus, and Update blends between the two until the time runs out. The current snapshot name
 * changes when the move begins, not when it ends.
 */
#include "engine/audio/AudioMixer.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
  // Buses are held by unique_ptr, so the parent pointers handed out here stay valid while the
  // vector grows. A parent has to be added before its children.
  auto add = [this](const char* name, MixerGroup* parent) {
    groups_.push_back(std::make_unique<MixerGroup>(name, parent));
    return groups_.back().get();
  };
  MixerGroup* master = add(MASTER, nullptr);
  add(MUSIC, master);
  MixerGroup* effects = add(EFFECTS, master);
  for (const char* name : {UI, DEFAULT, DUCK1, DUCK2, DUCK3}) add(name, effects);

  // The mute switches act on the two buses under the master, so the effect groups keep
  // their own balance when effects come back on.
  snapshots_ = {
      {"MusicWithEffects", {{MUSIC, 1.0f}, {EFFECTS, 1.0f}}},
      {"MusicWithNoEffects", {{MUSIC, 1.0f}, {EFFECTS, 0.0f}}},
      {"EffectsWithNoMusic", {{MUSIC, 0.0f}, {EFFECTS, 1.0f}}},
      {"NoMusicNoEffects", {{MUSIC, 0.0f}, {EFFECTS, 0.0f}}},
  };
  current_ = "MusicWithEffects";
}

MixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_)
    if (g->name() == name) return g.get();
  return nullptr;
}

MixerGroup& AudioMixer::Group(const std::string& name) const {
  MixerGroup* g = FindGroup(name);
  if (!g) throw std::logic_error("no mixer group " + name);
  return *g;
}

const MixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
  for (const auto& s : snapshots_)
    if (s.name == name) return &s;
  return nullptr;
}

bool AudioMixer::TransitionToSnapshot(const std::string& name, float seconds) {
  const MixerSnapshot* s = FindSnapshot(name);
  if (!s) {
    Log::Warning("Audio mixer has no snapshot " + name);
    return false;
  }
  current_ = name;
  // A new move replaces one still running and starts from the volumes reached so far, so switching
  // halfway causes no jump.
  transition_.clear();
  for (const auto& [bus, level] : s->levels) {
    MixerGroup* g = FindGroup(bus);
    if (!g) continue;
    if (seconds <= 0) g->SetVolume(level);
    else transition_[g] = {g->volume(), level};
  }
  transitionLength_ = seconds > 0 ? seconds : 0;
  transitionLeft_ = transitionLength_;
  if (transitionLeft_ <= 0) transition_.clear();
  return true;
}

void AudioMixer::ResetLevels() {
  for (auto& g : groups_) g->SetVolume(1);
  transition_.clear();
  transitionLeft_ = 0;
  current_ = "MusicWithEffects";
}

void AudioMixer::Update(float realSeconds) {
  if (transitionLeft_ <= 0) return;
  transitionLeft_ -= realSeconds;
  // With 0.5 s left of a 2 s glide, u is 1 - 0.5 / 2 = 0.75, so a bus going from 1 to 0 stands at
  // 0.25. Overshooting the end gives exactly 1.
  float u = transitionLeft_ <= 0 ? 1.0f : 1.0f - transitionLeft_ / transitionLength_;
  for (auto& [group, range] : transition_) group->SetVolume(range.first + (range.second - range.first) * u);
  if (transitionLeft_ <= 0) {
    transitionLeft_ = 0;
    transition_.clear();
  }
}

}  // namespace engine
