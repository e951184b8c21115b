// Tracks, queues, blends and event delivery.
//
// Sections: entries and their times | setting, queueing, fading, clearing | Update (moving
// tracks on, starting queued entries, ending fades) | Apply (posing) | event delivery.
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// ---- entries and their times ---------------------------------------------------------------

bool TrackEntry::IsEmptyAnimation() const { return empty_; }

// trackTime_ itself is not wrapped; it keeps growing across loops, which is what lets Advance work
// out which passes an update covered.
float TrackEntry::animationTime() const { return animation_->WrapTime(static_cast<float>(trackTime_), loop); }

float TrackEntry::MixProgress() const {
  // Also keeps a zero mixDuration out of the division below.
  if (!mixingFrom_ || mixDuration <= 0) return 1;
  return std::min(1.0f, mixTime_ / mixDuration);
}

float TrackEntry::Weight() const {
  // Being replaced takes precedence over blending in. If the replacing entry is 0.25 of the way
  // in, this one weighs 0.75 times its alpha.
  if (mixingTo_) return (1 - mixingTo_->MixProgress()) * alpha;
  return MixProgress() * alpha;
}

// Members are initialised in the order of their declaration, and defaultMix is declared before
// data_, so the mix is read before `data` is moved from. Swapping those declarations would read
// through an emptied pointer. `data` must not be null.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : defaultMix(data->defaultMix), data_(std::move(data)),
      empty_(std::make_shared<Animation>("<empty>", 0.0f)) {
  pending_.reserve(64);
  eventScratch_.reserve(64);
  restoreSlots_.reserve(16);
  releaseLater_.reserve(8);
  dispatching_.reserve(64);
}

AnimationState::~AnimationState() = default;

// Reuses a released entry when there is one. Entries are held by unique_ptr, so growth of entries_
// does not move them and the raw pointers in tracks, links and pending events stay put.
TrackEntry* AnimationState::NewEntry(int track, const Animation* animation, std::shared_ptr<const Animation> keep,
                                     bool loop) {
  TrackEntry* e;
  if (!free_.empty()) {
    e = free_.back();
    free_.pop_back();
  } else {
    entries_.push_back(std::make_unique<TrackEntry>());
    e = entries_.back().get();
  }
  // The serial must survive the reset to defaults. Otherwise a reused entry could return to an old
  // number and match a pending event meant for its former use.
  const uint32_t serial = e->serial_;
  *e = TrackEntry{};
  e->serial_ = serial;
  e->live_ = true;
  e->track_ = track;
  e->animation_ = animation;
  e->keepAlive_ = std::move(keep);
  e->loop = loop;
  return e;
}

// Returns an entry to the free list, or only notes it while Update is moving tracks. An entry that
// is no longer live is ignored, so releasing twice does not put it on the free list twice.
void AnimationState::Release(TrackEntry* e) {
  if (!e || !e->live_) return;
  if (deferReleases_) {
    releaseLater_.emplace_back(e, e->serial_);
    return;
  }
  e->live_ = false;
  // From here on, any pending event or deferred release that recorded the old serial no longer
  // matches.
  ++e->serial_;
  // The slots are collected before keepAlive_ is reset, because that may drop the last reference
  // to the animation being read.
  if (e->animation_)
    for (const AttachmentTimeline& tl : e->animation_->attachmentTimelines()) restoreSlots_.push_back(tl.slot);
  e->keepAlive_.reset();
  e->next_ = e->mixingFrom_ = e->mixingTo_ = nullptr;
  free_.push_back(e);
}

void AnimationState::ReleaseChain(TrackEntry* e) {
  if (!e || !e->live_) return;
  // Both links are read first because Release clears them.
  TrackEntry* from = e->mixingFrom_;
  TrackEntry* next = e->next_;
  Release(e);
  ReleaseChain(from);
  ReleaseChain(next);
}

float AnimationState::MixFor(const TrackEntry& from, const Animation& to) const {
  // An empty entry has no pose to blend from, so what follows it starts at full weight. Otherwise
  // the first matching pair in the data wins, and defaultMix covers the rest.
  if (from.empty_) return 0;
  for (const auto& m : data_->mixes)
    if (m.from == from.animationName() && m.to == to.name()) return m.duration;
  return defaultMix;
}

// ---- setting, queueing, fading, clearing ---------------------------------------------------

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto animation = data_->FindAnimationShared(name);
  return animation ? SetAnimation(track, std::move(animation), loop) : nullptr;
}

TrackEntry* AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop) {
  if (track < 0 || track >= TRACK_COUNT || !animation) return nullptr;
  // Taken before the shared pointer is moved into the entry, since MixFor still needs the
  // animation below.
  const Animation* raw = animation.get();
  TrackEntry* e = NewEntry(track, raw, std::move(animation), loop);
  TrackEntry* cur = tracks_[track];
  if (cur) {
    // Events of the old entry that are still waiting are dropped by Dispatch, although the entry
    // lives on as the source of the blend.
    cur->cut_ = true;
    ReleaseChain(cur->next_);
    cur->next_ = nullptr;
    // A blend already under way is dropped: the new one starts from the current entry alone.
    ReleaseChain(cur->mixingFrom_);
    cur->mixingFrom_ = nullptr;
    // A fade in progress is abandoned here: with no mixingFrom_ and a mixDuration of 0, the new
    // entry shows at full weight at once.
    if (cur->empty_) {
      Release(cur);
    } else {
      e->mixingFrom_ = cur;
      cur->mixingTo_ = e;
      e->mixDuration = MixFor(*cur, *raw);
    }
  }
  tracks_[track] = e;
  return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, double delay) {
  auto animation = data_->FindAnimationShared(name);
  return animation ? AddAnimation(track, std::move(animation), loop, delay) : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                                         double delay) {
  if (track < 0 || track >= TRACK_COUNT || !animation) return nullptr;
  TrackEntry* cur = tracks_[track];
  // With nothing to wait for, the delay is ignored.
  if (!cur) return SetAnimation(track, std::move(animation), loop);
  TrackEntry* last = cur;
  while (last->next_) last = last->next_;
  const Animation* raw = animation.get();
  TrackEntry* e = NewEntry(track, raw, std::move(animation), loop);
  // Turns a delay relative to the end into a track time of the previous entry. With a duration of
  // 2, a looping current entry at 5 ends its pass at 6, so a delay of -0.5 becomes 5.5. An entry
  // still in the queue has not started, so its end is taken as one duration.
  if (delay <= 0) {
    const double d = last->animation_->duration();
    double end = d;
    // A looping entry that plays now ends its current pass first.
    if (last == cur && last->loop && d > 0) end = d * (std::floor(last->trackTime_ / d) + 1);
    delay = std::max(0.0, end + delay);
  }
  e->delay = delay;
  // The mix is chosen now, against the entry it will follow; the caller may still change it on the
  // returned entry before it starts.
  e->mixDuration = MixFor(*last, *raw);
  last->next_ = e;
  return e;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (track < 0 || track >= TRACK_COUNT) return nullptr;
  TrackEntry* cur = tracks_[track];
  if (!cur) return nullptr;
  if (mixDuration <= 0) {
    ClearTrack(track);
    return nullptr;
  }
  // The running fade keeps its own duration and its queue; the new mixDuration is not used.
  if (cur->empty_) return cur;  // already fading out
  cur->cut_ = true;
  ReleaseChain(cur->next_);
  cur->next_ = nullptr;
  ReleaseChain(cur->mixingFrom_);
  cur->mixingFrom_ = nullptr;
  // No shared pointer is passed because the state itself owns empty_ for its whole life.
  TrackEntry* e = NewEntry(track, empty_.get(), nullptr, false);
  e->empty_ = true;
  e->mixingFrom_ = cur;
  cur->mixingTo_ = e;
  e->mixDuration = mixDuration;
  tracks_[track] = e;
  return e;
}

// Ends the track without a blend. Releasing the chain also records its keyed slots, so the next
// Apply puts their setup attachments back, and raises the serials, so waiting events are dropped.
void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= TRACK_COUNT) return;
  ReleaseChain(tracks_[track]);
  tracks_[track] = nullptr;
}

void AnimationState::ClearTracks() {
  for (int t = 0; t < TRACK_COUNT; ++t) ClearTrack(t);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < TRACK_COUNT ? tracks_[track] : nullptr;
}

// ---- Update ----------------------------------------------------------------------------------

void AnimationState::Advance(TrackEntry* e, double trackDelta) {
  // Catches a zero step, and NaN too, before any window is built.
  if (!(trackDelta > 0)) return;
  const double from = e->trackTime_;
  const double to = from + trackDelta;
  const Animation& a = *e->animation_;
  if (!a.events().empty()) {
    eventScratch_.clear();
    skippedPasses_ += a.CollectEvents(from, to, e->loop, eventScratch_);
    // Only a pointer to the event is stored, so the animation must outlive delivery; Update holds
    // back releases for that reason. Within one step, events are queued ahead of completions.
    for (const Event* ev : eventScratch_) pending_.push_back({e, e->serial_, ev});
  }
  if (!completeListeners_.empty()) {
    const uint64_t n = a.CountCompletions(from, to, e->loop);
    for (uint64_t i = 0; i < n; ++i) pending_.push_back({e, e->serial_, nullptr});
  }
  e->trackTime_ = to;
}

void AnimationState::StartNext(int track, TrackEntry* cur, TrackEntry* next) {
  // Unlinked first, so that a later ReleaseChain on the old entry does not also release the one
  // now playing. cut_ stays unset here: a natural handover still delivers the events the old entry
  // has passed.
  cur->next_ = nullptr;
  ReleaseChain(cur->mixingFrom_);
  cur->mixingFrom_ = nullptr;
  next->trackTime_ = 0;
  next->mixTime_ = 0;
  tracks_[track] = next;
  if (cur->empty_) {
    Release(cur);
  } else {
    next->mixingFrom_ = cur;
    cur->mixingTo_ = next;
  }
}

void AnimationState::Update(float delta) {
  const double scaled = static_cast<double>(delta) * timeScale;
  // Entries that finish during the loop stay live, so the events they have just passed can still
  // be delivered by Dispatch.
  deferReleases_ = true;
  for (int t = 0; t < TRACK_COUNT; ++t) {
    TrackEntry* e = tracks_[t];
    if (!e) continue;
    double remaining = std::max(0.0, scaled);
    // Each round either starts the queued entry and carries the unused time into it, or spends the
    // rest and stops, so one long update can run through several queued entries.
    for (;;) {
      TrackEntry* n = e->next_;
      const double speed = std::max(0.0f, e->timeScale);
      if (n) {
        const double untilStart = n->delay - e->trackTime_;
        // Compares in track time, which runs at the entry's own speed. With 0.1 to go, a speed of
        // 2 and 0.25 s left, 0.05 s is used and 0.2 s passes to the next entry. At speed 0 a
        // queued entry whose delay lies ahead keeps waiting.
        if (untilStart <= 0 || (speed > 0 && remaining * speed >= untilStart)) {
          const double used = untilStart > 0 ? untilStart / speed : 0;
          Advance(e, std::max(0.0, untilStart));
          e->mixTime_ += static_cast<float>(used);
          remaining = std::max(0.0, remaining - used);
          StartNext(t, e, n);
          e = n;
          continue;
        }
      }
      Advance(e, remaining * speed);
      // The blend clock takes seconds without the entry's own timeScale, so a slowed entry still
      // blends in over its full mixDuration at the state's pace.
      e->mixTime_ += static_cast<float>(remaining);
      break;
    }
    // The entry blending out keeps playing underneath (its events are no longer delivered).
    if (TrackEntry* from = e->mixingFrom_) {
      from->trackTime_ += std::max(0.0, scaled) * std::max(0.0f, from->timeScale);
      // A mixDuration of 0 ends the blend in the same update that started it.
      if (e->mixTime_ >= e->mixDuration) {
        ReleaseChain(from);
        e->mixingFrom_ = nullptr;
      }
    }
    // A finished fade empties the track, but only when nothing is queued behind it.
    if (e->empty_ && !e->mixingFrom_ && !e->next_) {
      Release(e);
      tracks_[t] = nullptr;
    }
  }
  // Cleared before Dispatch, so a listener that replaces or clears a track releases entries at
  // once.
  deferReleases_ = false;
  Dispatch();
  // The serial check skips entries that a listener has already released, or even put to new use,
  // and entries that were noted twice.
  for (auto [e, serial] : releaseLater_)
    if (e->live_ && e->serial_ == serial) Release(e);
  releaseLater_.clear();
}

// ---- Apply -----------------------------------------------------------------------------------

void AnimationState::RestoreReleasedSlots(Skeleton& skeleton) {
  // Apply calls this ahead of the tracks, so an entry still playing that keys the same slot can
  // set it again afterwards.
  for (int slot : restoreSlots_) skeleton.SetAttachment(slot, skeleton.data().slots[slot].attachment);
  restoreSlots_.clear();
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Starting from the setup pose each time keeps partial weights from piling up from one frame to
  // the next.
  skeleton.SetBonesToSetupPose();
  RestoreReleasedSlots(skeleton);
  for (int t = 0; t < TRACK_COUNT; ++t)
    if (TrackEntry* e = tracks_[t]) ApplyTrack(skeleton, e);
}

void AnimationState::ApplyTrack(Skeleton& skeleton, TrackEntry* e) {
  TrackEntry* from = e->mixingFrom_;
  const float a = e->MixProgress();
  const float time = e->animationTime();
  if (from && a < 1) {
    // The blend: bones both key go from the old pose to the new; bones only the old one keys
    // return to the pose under this track; bones only the new one keys rise from it.
    for (Bone& b : skeleton.bones()) b.base = b.pose;
    // Stamp 0 leaves the old animation's bones unmarked, so that the marks made below belong to
    // the new animation alone.
    from->animation_->ApplyBones(skeleton, from->animationTime(), from->alpha, 0);
    const uint32_t stamp = skeleton.NextStamp();
    // Must come before the fade, which tells shared bones from old-only ones by this stamp. With a
    // at 0.25 and both alphas 1, a shared bone at 40 with a target of 80 goes to 50.
    e->animation_->ApplyBones(skeleton, time, a * e->alpha, stamp);
    from->animation_->FadeUnmarkedToBase(skeleton, stamp, a);
    // Attachments cannot be mixed, so the old animation's hold for the first half of the blend.
    // The new one's are applied after them and win on a slot both set.
    if (a < 0.5f) from->animation_->ApplyAttachments(skeleton, from->animationTime());
    e->animation_->ApplyAttachments(skeleton, time);
    return;
  }
  e->animation_->ApplyBones(skeleton, time, e->alpha, 0);
  e->animation_->ApplyAttachments(skeleton, time);
}

// ---- event delivery --------------------------------------------------------------------------

int AnimationState::AddEventListener(EventListener listener) {
  // Both kinds of listener draw ids from one counter, which is why RemoveListener can search both
  // lists with a single id.
  eventListeners_.emplace_back(nextListenerId_, std::make_shared<EventListener>(std::move(listener)));
  return nextListenerId_++;
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
  completeListeners_.emplace_back(nextListenerId_, std::make_shared<CompleteListener>(std::move(listener)));
  return nextListenerId_++;
}

void AnimationState::RemoveListener(int id) {
  auto drop = [id](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; }), list.end());
  };
  drop(eventListeners_);
  drop(completeListeners_);
}

void AnimationState::Dispatch() {
  if (pending_.empty()) return;
  // The swap empties pending_ while keeping the memory of both buffers for later updates.
  dispatching_.swap(pending_);
  for (const Pending& p : dispatching_) {
    // A listener may replace or clear the entry (a death ends a swing): its later events go.
    if (!p.entry->live_ || p.entry->serial_ != p.serial || p.entry->cut_) continue;
    if (p.event) {
      // An index and a fresh size check are used because a listener may change this vector, which
      // would invalidate iterators.
      for (size_t i = 0; i < eventListeners_.size(); ++i) {
        // The copied pointer keeps the function alive while it runs, even if it removes itself.
        std::shared_ptr<EventListener> listener = eventListeners_[i].second;
        (*listener)(*p.entry, *p.event);
        // Tested again after each call: once a listener has replaced or cleared the entry, the
        // remaining listeners do not get this event.
        if (!p.entry->live_ || p.entry->serial_ != p.serial || p.entry->cut_) break;
      }
    } else {
      for (size_t i = 0; i < completeListeners_.size(); ++i) {
        std::shared_ptr<CompleteListener> listener = completeListeners_[i].second;
        (*listener)(*p.entry);
        if (!p.entry->live_ || p.entry->serial_ != p.serial || p.entry->cut_) break;
      }
    }
  }
  dispatching_.clear();
}

}  // namespace engine
