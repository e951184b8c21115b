// Sampling timelines, blending them into a skeleton, and finding the events of a time window.
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {

namespace {
// Brings an angle into [-180, 180), so a rotation blend turns the short way round. The second
// addition is needed because fmod keeps the sign of its input: -190 gives -10, then 350, and
// returns 170. An input of 350 returns -10, and exactly 180 returns -180.
float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}
}  // namespace

// Needs at least one key, sorted by time. The two early returns hold the end values outside the
// keyed range and leave a time strictly inside it, so the search below has a key on both sides and
// neither `it - 1` nor `*it` leaves the vector.
Vec2 BoneTimeline::ValueAt(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key at or before `time`.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
  const BoneKey& a = *(it - 1);
  const BoneKey& b = *it;
  const float span = b.time - a.time;
  const float f = a.curve.Evaluate(span > 0 ? (time - a.time) / span : 1.0f);
  return {LerpUnclamped(a.value.x, b.value.x, f), LerpUnclamped(a.value.y, b.value.y, f)};
}

void Animation::AddEvent(Event e) {
  // upper_bound places the new event after those with an equal time, so simultaneous events keep
  // the order in which they were added. Inserting can move the stored events, which invalidates
  // pointers handed out earlier by CollectEvents.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const Event& x) { return t < x.time; });
  events_.insert(it, std::move(e));
}

float Animation::WrapTime(float time, bool loop) const {
  if (loop && duration_ > 0) {
    // fmod keeps the sign of `time`, hence the correction for negative times: with a duration of
    // 2, a time of 5 gives 1, -0.5 gives 1.5 and exactly 2 gives 0.
    float t = std::fmod(time, duration_);
    return t < 0 ? t + duration_ : t;
  }
  return std::min(time, duration_);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, bool loop) const {
  const float t = WrapTime(time, loop);
  // Stamp 0 means that no bone property is marked; marks matter only to a blend that later calls
  // FadeUnmarkedToBase.
  ApplyBones(skeleton, t, alpha, 0);
  if (alpha > 0) ApplyAttachments(skeleton, t);
}

void Animation::ApplyBones(Skeleton& skeleton, float time, float alpha, uint32_t stamp) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : boneTimelines_) {
    Bone& bone = bones[tl.bone];
    const BonePose& setup = bone.data->setup;
    const Vec2 v = tl.ValueAt(time);
    switch (tl.kind) {
      case BoneTimelineKind::ROTATE: {
        const float target = setup.rotation + v.x;
        // Blends along the shorter arc. From 170 to a target of -170 the wrapped difference is 20,
        // so an alpha of 0.5 gives 180 rather than swinging back through 0.
        bone.pose.rotation += WrapDegrees(target - bone.pose.rotation) * alpha;
        if (stamp) bone.rotateStamp = stamp;
        break;
      }
      case BoneTimelineKind::TRANSLATE:
        bone.pose.x = LerpUnclamped(bone.pose.x, setup.x + v.x, alpha);
        bone.pose.y = LerpUnclamped(bone.pose.y, setup.y + v.y, alpha);
        if (stamp) bone.translateStamp = stamp;
        break;
      case BoneTimelineKind::SCALE:
        bone.pose.scaleX = LerpUnclamped(bone.pose.scaleX, setup.scaleX * v.x, alpha);
        bone.pose.scaleY = LerpUnclamped(bone.pose.scaleY, setup.scaleY * v.y, alpha);
        if (stamp) bone.scaleStamp = stamp;
        break;
    }
  }
}

// Relies on two earlier steps of the caller: every bone's base saved before the old animation was
// applied, and the new animation applied with this same stamp. With a base rotation of 0, a pose
// of 40 and an amount of 0.25, an unmarked bone ends at 30.
void Animation::FadeUnmarkedToBase(Skeleton& skeleton, uint32_t stamp, float amount) const {
  auto& bones = skeleton.bones();
  for (const BoneTimeline& tl : boneTimelines_) {
    Bone& bone = bones[tl.bone];
    switch (tl.kind) {
      case BoneTimelineKind::ROTATE:
        if (bone.rotateStamp != stamp)
          bone.pose.rotation += WrapDegrees(bone.base.rotation - bone.pose.rotation) * amount;
        break;
      case BoneTimelineKind::TRANSLATE:
        if (bone.translateStamp != stamp) {
          bone.pose.x = LerpUnclamped(bone.pose.x, bone.base.x, amount);
          bone.pose.y = LerpUnclamped(bone.pose.y, bone.base.y, amount);
        }
        break;
      case BoneTimelineKind::SCALE:
        if (bone.scaleStamp != stamp) {
          bone.pose.scaleX = LerpUnclamped(bone.pose.scaleX, bone.base.scaleX, amount);
          bone.pose.scaleY = LerpUnclamped(bone.pose.scaleY, bone.base.scaleY, amount);
        }
        break;
    }
  }
}

void Animation::ApplyAttachments(Skeleton& skeleton, float time) const {
  for (const AttachmentTimeline& tl : attachmentTimelines_) {
    // Before its first key a timeline leaves the slot as it is. The check also guarantees that `it
    // - 1` below points at a real key.
    if (tl.keys.empty() || time < tl.keys.front().time) continue;
    auto it = std::upper_bound(tl.keys.begin(), tl.keys.end(), time,
                               [](float t, const AttachmentKey& k) { return t < k.time; });
    skeleton.SetAttachment(tl.slot, (it - 1)->attachment);
  }
}

uint64_t Animation::CollectEvents(double from, double to, bool loop, std::vector<const Event*>& out,
                                  uint64_t maxPasses) const {
  // Written as a negated comparison so that a NaN bound is rejected along with an empty or
  // reversed window.
  if (events_.empty() || !(to > from)) return 0;
  if (!loop || duration_ <= 0) {
    for (const Event& e : events_)
      if (e.time >= from && e.time < to) out.push_back(&e);
    return 0;
  }
  const double d = duration_;
  // Passes are numbered from track time 0. With a duration of 1 and the window [0.9, 2.2), passes
  // 0 to 2 are visited; an event at 0.5 is reported once, at 1.5, because 0.5 and 2.5 fall
  // outside.
  const double firstPass = std::floor(from / d);
  const double lastPass = std::floor(to / d);
  uint64_t passes = static_cast<uint64_t>(lastPass - firstPass) + 1;
  uint64_t skipped = 0;
  double endPass = lastPass;
  // Over the limit the earliest passes are kept and the latest dropped.
  if (passes > maxPasses) {
    skipped = passes - maxPasses;
    endPass = firstPass + static_cast<double>(maxPasses - 1);
  }
  for (double k = firstPass; k <= endPass; k += 1) {
    const double base = k * d;
    for (const Event& e : events_) {
      const double t = base + e.time;
      // The first and last pass are usually covered in part, so each moment is tested again. The
      // half-open window lets the next one start at `to` without reporting an event twice.
      if (t >= from && t < to) out.push_back(&e);
    }
  }
  return skipped;
}

uint64_t Animation::CountCompletions(double from, double to, bool loop) const {
  if (!(to > from)) return 0;
  const double d = duration_;
  // Without looping there is a single end, counted in the window that holds the duration itself; a
  // window ending exactly there leaves it to the next.
  if (!loop || d <= 0) return (from <= d && d < to) ? 1 : 0;
  // Pass ends at k * d, k >= 1, inside [from, to).
  const double first = std::max(1.0, std::ceil(from / d));
  // The end at `to` is excluded. With a duration of 2 and the window [1, 6), first is 1 and last
  // is 2, so the ends at 2 and 4 count and the one at 6 does not. The lower bound of 1 keeps a
  // start at time 0 from counting as an end.
  const double last = std::ceil(to / d) - 1;
  return last >= first ? static_cast<uint64_t>(last - first) + 1 : 0;
}

std::shared_ptr<Animation> Animation::CopyBoneTimelines(std::string newName, const SkeletonData& data,
                                                       const std::function<bool(std::string_view)>& keep) const {
  // Bone indices are copied unchanged, so `data` must use the same bone order as the skeleton this
  // animation was built for.
  auto copy = std::make_shared<Animation>(std::move(newName), duration_);
  for (const BoneTimeline& tl : boneTimelines_)
    if (keep(data.bones[tl.bone].name)) copy->AddBoneTimeline(tl);
  return copy;
}

std::shared_ptr<Animation> Animation::CopyBoneTimelinesContaining(std::string newName, const SkeletonData& data,
                                                                  std::string_view fragment) const {
  // An empty fragment is found in every name and so keeps all bone timelines.
  return CopyBoneTimelines(std::move(newName), data, [fragment](std::string_view bone) {
    return bone.find(fragment) != std::string_view::npos;
  });
}

}  // namespace engine
