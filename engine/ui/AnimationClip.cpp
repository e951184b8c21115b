// Building and sampling keyframed clips.
#include "engine/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Builds clips from (time, value) lists and samples them to pose a tree of objects. Each track
// builder spreads its values over the four-float slots of a keyframe, lets Extend stretch the clip
// to the track's last key, and returns the clip so that calls chain. Apply samples each track at
// one time and writes the result to the object its path names. It never fires events: a player
// moves its time, calls FireEvents for the span passed, then poses. Keys must be given in time
// order, since length and sampling both take the last key as the latest.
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
  // An event after the last key lengthens the clip: keys ending at 0.5 with an event at 0.8 give a
  // length of 0.8, and the pose holds from 0.5 on.
  length = std::max(length, time);
  return *this;
}

Keyframe AnimationClip::Sample(const AnimationTrack& track, float time) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (time <= k.front().time) return k.front();
  if (time >= k.back().time) return k.back();
  for (size_t i = 1; i < k.size(); ++i) {
    // The first key at or after `time` ends the segment. Two keys at the same time inside a track
    // make a jump: that exact time ends at the earlier one, anything later starts from the second.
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

void AnimationClip::Apply(SceneObject& root, float time) const {
  float t = time;
  // With a length of 2, time 5 wraps to 1 and time 2 to 0, so a looping clip shows its first pose
  // at exactly its length.
  if (loop && length > 0) t = std::fmod(t, length);
  for (const auto& track : tracks) {
    SceneObject* target = track.path.empty() ? &root : root.FindPath(track.path);
    if (!target) continue;
    const Keyframe k = Sample(track, t);
    switch (track.property) {
      case AnimProperty::SCALE: {
        const Vec3 s = target->localScale();
        target->SetLocalScale({k.value[0], k.value[1], s.z});
        break;
      }
      case AnimProperty::POSITION: {
        const Vec3 p = target->localPosition();
        target->SetLocalPosition({k.value[0], k.value[1], p.z});
        break;
      }
      case AnimProperty::ROTATION:
        target->SetLocalRotation(k.value[0]);
        break;
      case AnimProperty::ALPHA:
        // Only the first component found takes the alpha, so an object with both a RectTransform
        // and a Graphic fades through the rect and keeps its graphic's colour.
        if (auto* c = target->GetComponent<Canvas>()) c->alpha = k.value[0];
        else if (auto* rt = target->GetComponent<RectTransform>()) rt->alpha = k.value[0];
        else if (auto* g = target->GetComponent<Graphic>()) g->color.a = k.value[0];
        break;
      case AnimProperty::COLOR:
        if (auto* g = target->GetComponent<Graphic>()) g->color = {k.value[0], k.value[1], k.value[2], k.value[3]};
        break;
      case AnimProperty::ACTIVE:
        // Values between keys are blended, so keys of 0 at 0 s and 1 at 1 s switch the object on
        // just after 0.5 s.
        target->SetActive(k.value[0] > 0.5f);
        break;
    }
  }
}

void AnimationClip::FireEvents(float from, float to, const std::function<bool()>& keepGoing) const {
  for (const auto& e : events) {
    // The open lower end lets spans join without firing twice: an event at 0.1 belongs to 0..0.1
    // and not to 0.1..0.2. Callers pass -1 as `from` to include time 0.
    if (e.time > from && e.time <= to && e.action) {
      e.action();
      if (keepGoing && !keepGoing()) return;
    }
  }
}

}  // namespace engine
