// A keyframed animation ("Run", "Attack1"): rotate, translate and scale timelines per bone,
// attachment timelines per slot and events, all relative to the setup pose, so the same
// animation fits every figure built on the same rig.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/anim/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Skeleton;
class SkeletonData;

enum class BoneTimelineKind : uint8_t { ROTATE, TRANSLATE, SCALE };

// Rotate keys hold degrees added to the setup rotation (in x); translate keys an offset from
// the setup position; scale keys a factor of the setup scale.
struct BoneKey {
  float time = 0;
  Vec2 value;
  Curve curve;  // from this key to the next
};

struct BoneTimeline {
  BoneTimelineKind kind = BoneTimelineKind::ROTATE;
  int bone = 0;
  std::vector<BoneKey> keys;  // by time, at least one
  Vec2 ValueAt(float time) const;
};

// Sets a slot's attachment by name at each key (empty name: no attachment). Held until the
// next key.
struct AttachmentKey {
  float time = 0;
  std::string attachment;
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  const std::vector<BoneTimeline>& boneTimelines() const { return boneTimelines_; }
  const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachmentTimelines_; }
  const std::vector<Event>& events() const { return events_; }  // by time

  void AddBoneTimeline(BoneTimeline timeline) { boneTimelines_.push_back(std::move(timeline)); }
  void AddAttachmentTimeline(AttachmentTimeline timeline) { attachmentTimelines_.push_back(std::move(timeline)); }
  void AddEvent(Event e);  // kept in time order

  // Poses `skeleton` as this animation is at `time` (wrapped when `loop`), blended over the
  // current pose by `alpha` (1 = full weight). Attachment keys apply when alpha > 0.
  void Apply(Skeleton& skeleton, float time, float alpha = 1, bool loop = false) const;

  // Appends the events whose moments fall in the track-time window [from, to): once for
  // every pass through each key when `loop` (in order, pass by pass), once in all when not.
  // `maxPasses` bounds the work of a single window; the count of passes skipped is returned.
  uint64_t CollectEvents(double from, double to, bool loop, std::vector<const Event*>& out,
                         uint64_t maxPasses = MAX_EVENT_PASSES) const;
  // How many times a looping animation ends in the window [from, to).
  uint64_t CountCompletions(double from, double to, bool loop) const;

  // A new animation with the same duration holding only the rotate, translate and scale
  // timelines of the bones for which `keep` is true (no attachments, no events).
  std::shared_ptr<Animation> CopyBoneTimelines(std::string newName, const SkeletonData& data,
                                               const std::function<bool(std::string_view boneName)>& keep) const;
  // The same, keeping the bones whose name contains `fragment` ("arm" builds "RunWithOnlyArms").
  std::shared_ptr<Animation> CopyBoneTimelinesContaining(std::string newName, const SkeletonData& data,
                                                         std::string_view fragment) const;

  // Beyond this many loops in one update the rest are skipped and reported: at a time scale
  // of 10,000 with a 0.1 s cycle and the longest frame (0.25 s) an update covers 25,000 passes.
  static constexpr uint64_t MAX_EVENT_PASSES = 1000000;

  // Used by AnimationState while blending: applies the bone timelines, marking each bone
  // property it touched with `stamp`.
  void ApplyBones(Skeleton& skeleton, float time, float alpha, uint32_t stamp) const;
  void ApplyAttachments(Skeleton& skeleton, float time) const;
  // For every bone property this animation keys that is not marked with `stamp`, blends the
  // pose towards the bone's saved base pose by `amount`.
  void FadeUnmarkedToBase(Skeleton& skeleton, uint32_t stamp, float amount) const;
  float WrapTime(float time, bool loop) const;

 private:
  std::string name_;
  float duration_;
  std::vector<BoneTimeline> boneTimelines_;
  std::vector<AttachmentTimeline> attachmentTimelines_;
  std::vector<Event> events_;
};

}  // namespace engine
