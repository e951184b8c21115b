// A short keyframed animation of interface objects and props: scale pop-ins, alpha blinks,
// slides and colour flashes, with events that call the game at chosen moments.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

enum class AnimProperty { SCALE, ALPHA, POSITION, COLOR, ROTATION, ACTIVE };

struct Keyframe {
  float time = 0;
  float value[4] = {0, 0, 0, 0};  // scale x,y; alpha; position x,y; colour r,g,b,a; degrees; active>0.5
};

struct AnimationTrack {
  std::string path;  // object below the animator's ("" = the animator's own object)
  AnimProperty property = AnimProperty::SCALE;
  std::vector<Keyframe> keys;  // in time order; linear between keys
};

struct AnimationEvent {
  float time = 0;
  std::function<void()> action;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; 0 for a pose
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  // Builders: pairs of (time, value).
  AnimationClip& Scale(std::vector<std::pair<float, float>> keys, const std::string& path = "");
  AnimationClip& Alpha(std::vector<std::pair<float, float>> keys, const std::string& path = "");
  AnimationClip& Rotation(std::vector<std::pair<float, float>> keys, const std::string& path = "");
  AnimationClip& Position(std::vector<std::pair<float, Vec2>> keys, const std::string& path = "");
  AnimationClip& Tint(std::vector<std::pair<float, Color>> keys, const std::string& path = "");
  AnimationClip& Event(float time, std::function<void()> action);

  // The track's value at `time` (held before the first and after the last key).
  static Keyframe Sample(const AnimationTrack& track, float time);
  // Poses the objects under `root` as the clip has them at `time` (wrapped for a looping clip).
  void Apply(SceneObject& root, float time) const;
  // Calls the events with from < time <= to, in order; stops early when `keepGoing` says so.
  void FireEvents(float from, float to, const std::function<bool()>& keepGoing = {}) const;
};

using ClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace engine
