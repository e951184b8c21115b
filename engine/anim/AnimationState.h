// What a figure is doing: two tracks of animations (0 the body, 1 an overlay such as the
// guard or the archer's arms), each playing an entry with its own time and speed, queued
// entries that follow, blends between them, fades to nothing, and the events they pass.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Event.h"

namespace engine {

class Skeleton;
class SkeletonData;
class AnimationState;

// One animation playing (or queued) on a track. Owned by the AnimationState; a pointer stays
// valid until the entry is replaced, cleared or finished fading, then it may be reused.
class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& animationName() const { return animation_->name(); }
  // The animation itself, to play it again elsewhere (the guard overlay copies track 0's,
  // which may be one built at run time such as "RunWithOnlyArms"). Null for the fade stand-in.
  const std::shared_ptr<const Animation>& sharedAnimation() const { return keepAlive_; }
  int trackIndex() const { return track_; }
  bool IsEmptyAnimation() const;

  bool loop = false;
  float timeScale = 1;  // this entry's own speed, times the state's
  float alpha = 1;      // weight over the tracks below (track 0 lies over the setup pose)

  // Seconds of this animation played since the entry started (× timeScale); setting it jumps
  // there and events before the new time are not fired.
  double trackTime() const { return trackTime_; }
  void SetTrackTime(double t) { trackTime_ = t; }
  // The position in the animation: trackTime wrapped for a looping entry, held at the end for
  // one that does not loop.
  float animationTime() const;
  float animationEnd() const { return animation_->duration(); }
  // A non-looping entry reached its end; a looping one finished at least one pass.
  bool IsComplete() const { return trackTime_ >= animation_->duration(); }

  // The blend in from the entry it replaced: mixDuration seconds (0 = no blend, full weight
  // at once); mixTime counts up on the state's clock.
  float mixDuration = 0;
  float mixTime() const { return mixTime_; }
  // 0..1: how far the blend in has come (1 when there is nothing to blend from).
  float MixProgress() const;
  // This entry's weight in the pose now: rising with MixProgress while it blends in, falling
  // (1 - the replacing entry's MixProgress) while it is being faded out, times alpha.
  float Weight() const;

  // Track time of the previous entry at which this queued entry starts.
  double delay = 0;
  TrackEntry* next() const { return next_; }
  TrackEntry* mixingFrom() const { return mixingFrom_; }
  TrackEntry* mixingTo() const { return mixingTo_; }

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  std::shared_ptr<const Animation> keepAlive_;  // keeps animations built at run time alive
  int track_ = 0;
  double trackTime_ = 0;
  float mixTime_ = 0;
  TrackEntry* next_ = nullptr;
  TrackEntry* mixingFrom_ = nullptr;
  TrackEntry* mixingTo_ = nullptr;
  uint32_t serial_ = 0;  // changes when the entry is released, so queued events can tell
  bool live_ = false;
  bool empty_ = false;   // the stand-in that fades a track out
  bool cut_ = false;     // displaced by code (set, clear, fade): its undelivered events are dropped
};

class AnimationState {
 public:
  static constexpr int TRACK_COUNT = 2;
  static constexpr float DEFAULT_FADE = 0.2f;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Replaces what plays on `track` (the old entry blends out over the mix duration). Returns
  // nullptr, and changes nothing, when the skeleton has no such animation.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  // Queues after the last entry of the track. delay > 0: starts when the previous entry's
  // track time reaches it; delay <= 0: at the previous entry's end (the end of its current
  // pass when it loops) plus delay. On an empty track it starts at once.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, double delay = 0);
  TrackEntry* AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop, double delay = 0);
  // Fades the track's animation out over `mixDuration` seconds; the track is empty after.
  // Returns the (empty) entry doing the fade, or nullptr when the track was already empty.
  TrackEntry* SetEmptyAnimation(int track, float mixDuration = DEFAULT_FADE);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;

  // Advances every track by `delta` seconds × timeScale, starts queued entries, ends fades
  // and delivers the events passed (after all tracks moved, in track order).
  void Update(float delta);
  // Poses the skeleton: bones to the setup pose, then every track over the one below.
  // Code that poses bones itself (an archer's aim) does so after this, every frame. Slots
  // keyed by an entry that has ended go back to their setup attachment (an interrupted
  // swing leaves no weapon trail behind); other slots keep what code gave them.
  void Apply(Skeleton& skeleton);
  // The first part of Apply alone: slots keyed by entries released since the last Apply go
  // back to their setup attachments. Cheap; a figure posed only on demand does it every frame
  // so that a restore happens when it would have if the figure had been posed.
  void RestoreReleasedSlots(Skeleton& skeleton);

  float timeScale = 1;
  // The blend used when an animation replaces another without a pair setting; starts as the
  // skeleton file's default.
  float defaultMix;

  using EventListener = std::function<void(TrackEntry& entry, const Event& e)>;
  using CompleteListener = std::function<void(TrackEntry& entry)>;
  // Events of the entries playing; an entry replaced while events are being delivered gets
  // none of its remaining ones. Returns an id for RemoveListener.
  int AddEventListener(EventListener listener);
  // An entry finished (once for a non-looping entry, once per pass for a looping one).
  int AddCompleteListener(CompleteListener listener);
  void RemoveListener(int id);

  // How many event passes were skipped because one update covered more than
  // Animation::MAX_EVENT_PASSES loops of an animation (0 in any sane game).
  uint64_t skippedEventPasses() const { return skippedPasses_; }

 private:
  struct Pending {
    TrackEntry* entry;
    uint32_t serial;
    const Event* event;  // nullptr: a completion
  };
  TrackEntry* NewEntry(int track, const Animation* animation, std::shared_ptr<const Animation> keep, bool loop);
  void Release(TrackEntry* entry);
  void ReleaseChain(TrackEntry* entry);  // the entry, its queue and what it mixes from
  void Advance(TrackEntry* entry, double trackDelta);
  void StartNext(int track, TrackEntry* current, TrackEntry* next);
  void ApplyTrack(Skeleton& skeleton, TrackEntry* entry);
  void Dispatch();
  float MixFor(const TrackEntry& from, const Animation& to) const;

  std::shared_ptr<const SkeletonData> data_;
  std::array<TrackEntry*, TRACK_COUNT> tracks_{};
  std::vector<std::unique_ptr<TrackEntry>> entries_;
  std::vector<TrackEntry*> free_;
  std::vector<Pending> pending_;
  // Entries finished while tracks move on are released only after their events went out.
  bool deferReleases_ = false;
  std::vector<int> restoreSlots_;  // keyed by entries released since the last Apply
  std::vector<std::pair<TrackEntry*, uint32_t>> releaseLater_;
  std::vector<Pending> dispatching_;
  std::vector<const Event*> eventScratch_;
  // Shared so that a listener may add or remove listeners while it is being called.
  std::vector<std::pair<int, std::shared_ptr<EventListener>>> eventListeners_;
  std::vector<std::pair<int, std::shared_ptr<CompleteListener>>> completeListeners_;
  int nextListenerId_ = 1;
  uint64_t skippedPasses_ = 0;
  std::shared_ptr<const Animation> empty_;
};

}  // namespace engine
