// Playing single clips.
#include "engine/ui/ClipAnimation.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

// Plays one clip at a time on the component's object. Play looks the clip up, fires its events at
// time 0 and poses the object; Advance then moves time_, fires the events passed and poses again,
// until a clip that does not loop reaches its end. Actions may call Play or Stop, so playing_ is
// compared again after events and before a pose is written.
const AnimationClip* ClipAnimation::Find(const std::string& name) const {
  if (name.empty() || (clip && clip->name == name)) return clip.get();
  for (const auto& c : clips)
    if (c && c->name == name) return c.get();
  return nullptr;
}

bool ClipAnimation::Play(const std::string& name) {
  const AnimationClip* c = Find(name);
  if (!c) return false;
  // playing_ is a raw pointer; the shared reference kept here lets `clip` or `clips` change while
  // it plays.
  hold_ = c == clip.get() ? clip : nullptr;
  for (const auto& other : clips)
    if (other.get() == c) hold_ = other;
  playing_ = c;
  time_ = 0;
  c->FireEvents(-1, 0);
  if (playing_ == c) c->Apply(object(), 0);
  return true;
}

void ClipAnimation::Advance(float seconds) {
  const AnimationClip* c = playing_;
  if (!c) return;
  const float before = time_;
  time_ += seconds * speed;
  if (c->loop && c->length > 0) {
    float from = before;
    for (int laps = 0; time_ >= c->length && laps < 64; ++laps) {
      c->FireEvents(from, c->length, [this, c] { return playing_ == c; });
      if (playing_ != c) return;
      time_ -= c->length;
      from = -1;
    }
    if (time_ >= c->length) time_ = std::fmod(time_, c->length);
    c->FireEvents(from, time_, [this, c] { return playing_ == c; });
    if (playing_ == c) c->Apply(object(), time_);
    return;
  }
  // Clamped so the final pose lands on the end: with length 1, a time_ of 1.2 samples at 1.
  const float end = std::fmin(time_, c->length);
  c->FireEvents(before, end, [this, c] { return playing_ == c; });
  if (playing_ != c) return;  // an event played another clip or stopped this one
  c->Apply(object(), end);
  if (time_ >= c->length) playing_ = nullptr;  // a finished clip holds its last pose
}

void ClipAnimation::OnEnable() {
  if (playAutomatically && clip) Play();
}

void ClipAnimation::OnFrame() {
  const Clock& c = world().clock();
  Advance(unscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
}

}  // namespace engine
