// Building and sampling keyframed clips.
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {
void Extend(AnimationClip& clip, const AnimationTrack& track) {
  if (!track.keys.empty()) clip.length = std::max(clip.length, track.keys.back().time);
}
}  // namespace

AnimationClip& AnimationClip::Scale(std::vector<std::pair<float, float>> keys, const std::string& path) {
  AnimationTrack t{path, AnimProperty::SCALE, {}};
  for (auto [time, v] : keys) t.keys.push_back({time, {v, v, 1, 0}});
  Extend(*this, t);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::Alpha(std::vector<std::pair<float, float>> keys, const std::string& path) {
  AnimationTrack t{path, AnimProperty::ALPHA, {}};
  for (auto [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}});
  Extend(*this, t);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::vector<std::pair<float, float>> keys, const std::string& path) {
  AnimationTrack t{path, AnimProperty::ROTATION, {}};
  for (auto [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}});
  Extend(*this, t);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::Position(std::vector<std::pair<float, Vec2>> keys, const std::string& path) {
  AnimationTrack t{path, AnimProperty::POSITION, {}};
  for (auto [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
  Extend(*this, t);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::Tint(std::vector<std::pair<float, Color>> keys, const std::string& path) {
  AnimationTrack t{path, AnimProperty::COLOR, {}};
  for (auto [time, c] : keys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
  Extend(*this, t);
  tracks.push_back(std::move(t));
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> action) {
  events.push_back({time, std::move(action)});
  length = std::max(length, time);
  return *this;
}

Keyframe AnimationClip::Sample(const AnimationTrack& track, float time) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (time <= k.front().time) return k.front();
  if (time >= k.back().time) return k.back();
  for (size_t i = 1; i < k.size(); ++i) {
    if (time > k[i].time) continue;
    const Keyframe& a = k[i - 1];
    const Keyframe& b = k[i];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    Keyframe out;
    out.time = time;
    for (int j = 0; j < 4; ++j) out.value[j] = a.value[j] + (b.value[j] - a.value[j]) * t;
    return out;
  }
  return k.back();
}

}  // namespace engine
