/*
 * Plays named clips on two tracks as pure timing: it keeps track times, loops, one queued clip per
 * track and event moments, and draws nothing here. SetAnimation starts a clip at once,
 * AddAnimation queues one behind it, and Advance moves both tracks, firing events and switching to
 * the queued clip when its start time comes. Entries point into a clip table that may be shared,
 * and carry a serial number that tells one entry from the next.
 */
#include "game/units/TimelineSkeleton.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace veloria {

namespace {
// Has static lifetime because the name getters return it by reference.
const std::string kNone;
}

void TimelineSkeleton::AddClip(const std::string& name, float duration, std::vector<TimelineClip::Event> events) {
  // Other holders of the table keep the old one, so a clip added here does not appear in theirs.
  if (clips.use_count() > 1) clips = std::make_shared<ClipTable>(*clips);  // copy on write
  TimelineClip clip;
  clip.name = name;
  clip.duration = duration;
  clip.events = std::move(events);
  (*clips)[name] = std::move(clip);
}

// Null for an index other than 0 or 1 and for a track with no entry, which gives the getters one
// test for both cases.
const TimelineSkeleton::Track* TimelineSkeleton::TrackAt(int track) const {
  if (track < 0 || track > 1 || !tracks_[track].has) return nullptr;
  return &tracks_[track];
}

bool TimelineSkeleton::HasEntry(int track) const { return TrackAt(track) != nullptr; }

const std::string& TimelineSkeleton::AnimationName(int track) const {
  const Track* t = TrackAt(track);
  if (!t) return kNone;
  // An entry without a clip, as FadeOutTrack leaves behind, reports EMPTY_ANIMATION, which keeps
  // it distinct from a track with no entry.
  return t->current.clip ? t->current.clip->name : EMPTY_ANIMATION;
}

bool TimelineSkeleton::Loops(int track) const {
  const Track* t = TrackAt(track);
  return t && t->current.loop;
}

float TimelineSkeleton::AnimationTime(int track) const {
  const Track* t = TrackAt(track);
  if (!t || !t->current.clip) return 0;
  float d = t->current.clip->duration;
  if (d <= 0) return 0;
  // At track time 2.3 a looping 1 s clip reads 0.3, while one that does not loop stays at 1.
  if (t->current.loop) return std::fmod(t->current.trackTime, d);
  return std::min(t->current.trackTime, d);
}

float TimelineSkeleton::AnimationEnd(int track) const {
  const Track* t = TrackAt(track);
  return t && t->current.clip ? t->current.clip->duration : 0;
}

float TimelineSkeleton::TrackTime(int track) const {
  const Track* t = TrackAt(track);
  return t ? t->current.trackTime : 0;
}

void TimelineSkeleton::SetTrackTime(int track, float seconds) {
  if (HasEntry(track)) tracks_[track].current.trackTime = seconds;
}

float TimelineSkeleton::TimeScale(int track) const {
  const Track* t = TrackAt(track);
  return t ? t->current.timeScale : 1;
}

void TimelineSkeleton::SetTimeScale(int track, float scale) {
  if (HasEntry(track)) tracks_[track].current.timeScale = scale;
}

bool TimelineSkeleton::HasNext(int track) const {
  const Track* t = TrackAt(track);
  return t && t->hasNext;
}

const std::string& TimelineSkeleton::NextAnimationName(int track) const {
  const Track* t = TrackAt(track);
  return t && t->hasNext ? t->next.clip->name : kNone;
}

void TimelineSkeleton::SetNextTimeScale(int track, float scale) {
  if (HasNext(track)) tracks_[track].next.timeScale = scale;
}

bool TimelineSkeleton::HasAnimation(const std::string& name) const { return clips->count(name) > 0; }

bool TimelineSkeleton::SetAnimation(int track, const std::string& name, bool loop, bool withEvents) {
  if (track < 0 || track > 1) return false;
  auto it = clips->find(name);
  if (it == clips->end()) return false;
  Track& t = tracks_[track];
  t.has = true;
  // A fresh entry, so the track time and time scale of the replaced clip do not carry over.
  t.current = Entry{};
  t.current.clip = &it->second;
  t.current.loop = loop;
  t.current.withEvents = withEvents;
  t.current.serial = ++serial_;
  t.hasNext = false;
  return true;
}

bool TimelineSkeleton::AddAnimation(int track, const std::string& name, bool loop) {
  if (track < 0 || track > 1) return false;
  auto it = clips->find(name);
  if (it == clips->end()) return false;
  Track& t = tracks_[track];
  if (!t.has) return SetAnimation(track, name, loop);
  // No delay: it follows the end of the current animation (the end of the current loop round
  // for a looping one).
  float startAt = 0;
  if (t.current.clip && t.current.clip->duration > 0) {
    float d = t.current.clip->duration;
    // For a 2 s clip at track time 4.5, looping gives 2 * (1 + 2) = 6, the end of the current
    // round. Without looping it gives 4.5, so the queued clip is due immediately.
    startAt = t.current.loop ? d * (1 + std::floor(t.current.trackTime / d)) : std::max(d, t.current.trackTime);
  }
  // There is one slot per track: a second call replaces the clip queued before it.
  t.hasNext = true;
  t.next = Queued{&it->second, loop, 1, startAt};
  return true;
}

void TimelineSkeleton::ClearTrack(int track) {
  if (track < 0 || track > 1) return;
  tracks_[track] = Track{};
}

// Swaps the clip for an empty entry and drops the queue; Advance counts fadeLeft down and then
// clears the track.
void TimelineSkeleton::FadeOutTrack(int track, float seconds) {
  if (!HasEntry(track)) return;
  Track& t = tracks_[track];
  t.current = Entry{};
  t.current.fadeLeft = seconds;
  t.current.serial = ++serial_;
  t.hasNext = false;
}

void TimelineSkeleton::FireEvents(const Entry& e, float from, float to) {
  if (!e.clip || !e.withEvents || !onEvent || e.clip->events.empty()) return;
  float d = e.clip->duration;
  if (d <= 0) return;
  // Every event moment in (from, to], across loop rounds: no event is skipped at high speed.
  auto fireRound = [&](float offset, float a, float b) {
    for (const auto& ev : e.clip->events) {
      float t = ev.time + offset;
      if (t > a && t <= b) onEvent(ev.event);
    }
  };
  if (!e.loop) {
    fireRound(0, from, std::min(to, d));
    return;
  }
  // Begins with the round that contains from. For a looping 1 s clip with an event at 0.4, a step
  // from 0.9 to 2.5 tries rounds 0, 1 and 2 and fires at 1.4 and 2.4.
  float round = std::floor(from / d) * d;
  while (round <= to) {
    fireRound(round, from, to);
    round += d;
  }
}

void TimelineSkeleton::Advance(float seconds) {
  for (int i = 0; i < 2; ++i) {
    Track& t = tracks_[i];
    if (!t.has) continue;
    if (t.current.fadeLeft >= 0) {
      t.current.fadeLeft -= seconds;
      if (t.current.fadeLeft <= 0) t = Track{};
      continue;
    }
    float from = t.current.trackTime;
    unsigned serial = t.current.serial;
    float to = from + seconds * t.current.timeScale;
    if (t.hasNext && to >= t.next.startAt) {
      FireEvents(t.current, from, t.next.startAt);
      // Track time past the switch is turned back into real seconds, then scaled for the new clip.
      // With an old scale of 2, 0.4 too far is 0.2 s, which at a queued scale of 0.5 starts the
      // new clip at 0.1.
      float overflow = (to - t.next.startAt) / (t.current.timeScale != 0 ? t.current.timeScale : 1);
      Queued q = t.next;
      t.hasNext = false;
      t.current = Entry{};
      t.current.clip = q.clip;
      t.current.loop = q.loop;
      t.current.timeScale = q.timeScale;
      t.current.serial = ++serial_;
      float start = overflow * q.timeScale;
      // FireEvents leaves out its lower bound, so starting just below zero lets an event at time 0
      // fire.
      FireEvents(t.current, -1e-6f, start);
      t.current.trackTime = start;
      continue;
    }
    FireEvents(t.current, from, to);
    // The event handler may have replaced the entry; only advance the one that was playing.
    if (t.has && t.current.serial == serial) t.current.trackTime = to;
  }
}

void TimelineSkeleton::OnFrame() {
  // With autoAdvance_ off, time passes only through direct calls to Advance.
  if (autoAdvance_) Advance(engine::Clock::Delta());
}

bool TimelineSkeleton::CreateRunWithArmsAnimation(const std::string& source, const std::string& name) {
  auto it = clips->find(source);
  if (it == clips->end()) return false;
  // Only the arm bones' timelines are kept: no events.
  AddClip(name, it->second.duration);
  return true;
}

// Changes slots that already exist and never adds one; an unknown name returns false.
bool TimelineSkeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  auto it = slots.find(slot);
  if (it == slots.end()) return false;
  it->second = attachment;
  return true;
}

std::string TimelineSkeleton::Attachment(const std::string& slot) const {
  auto it = slots.find(slot);
  return it == slots.end() ? std::string() : it->second;
}

engine::Bounds TimelineSkeleton::RendererBounds() const {
  engine::Vec3 p = object().position();
  engine::Vec3 s = object().lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  engine::Bounds b;
  // The x offset keeps the sign of the scale so that it mirrors with a flipped object: 0.3 at
  // scale -2 becomes -0.6. The extents use absolute scales so that flipping does not make them
  // negative.
  b.center = {p.x + boundsOffset.x * s.x, p.y + boundsOffset.y * sy, p.z};
  b.extents = {boundsHalfSize.x * sx, boundsHalfSize.y * sy, 0};
  return b;
}

}  // namespace veloria
