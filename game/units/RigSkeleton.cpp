/*
 * Lets the unit rules drive a figure through UnitSkeleton while the engine's skeleton runtime
 * plays it. Reads of a track go through Entry and leave a postponed pose alone; changes reach the
 * mutable state, which settles that pose first. Names are turned into animations by Find, which
 * also knows the ones built at run time. AddTo wires the runtime in; without it, track queries
 * give neutral values and playback calls do nothing.
 */
#include "game/units/RigSkeleton.h"

#include <utility>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/SceneObject.h"

namespace veloria {

namespace {
// The getters return names by reference, so the "no animation" answer needs a string that outlives
// the call.
const std::string kNone;
}

RigSkeleton& RigSkeleton::AddTo(engine::SceneObject& figure, std::shared_ptr<const engine::SkeletonData> data) {
  engine::SkeletonAnimation& runtime = engine::SkeletonAnimation::AddTo(figure, std::move(data));
  auto& rig = figure.AddComponent<RigSkeleton>();
  rig.runtime = &runtime;
  // A soldier's bones are read only to draw it, unless its class says otherwise.
  runtime.SetPoseOnDemand(true);
  // The listener holds `rig` by reference, so the component must live as long as the runtime can
  // raise events. `onEvent` is looked up at each event and may therefore be set or replaced after
  // AddTo.
  runtime.state().AddEventListener([&rig](engine::TrackEntry&, const engine::Event& e) {
    if (rig.onEvent) rig.onEvent(AnimationEvent{e.name, e.stringValue, e.floatValue});
  });
  return rig;
}

// A null pointer or another kind of UnitSkeleton is ignored, so unit classes can call this without
// knowing how their figure is drawn.
void RigSkeleton::PoseEveryFrame(UnitSkeleton* skeleton) {
  if (auto* rig = dynamic_cast<RigSkeleton*>(skeleton); rig && rig->runtime) rig->runtime->SetPoseOnDemand(false);
}

// A missing runtime or a track outside 0..TRACK_COUNT-1 counts as an empty track, which the
// getters below turn into their neutral values.
engine::TrackEntry* RigSkeleton::Entry(int track) const {
  if (!runtime || track < 0 || track >= engine::AnimationState::TRACK_COUNT) return nullptr;
  return std::as_const(*runtime).state().GetCurrent(track);  // a look: no pose needed
}

// Uses the non-const state(), so an owed pose is worked out before the caller alters the entry.
// Plain reads belong in Entry, or figures would be posed needlessly.
engine::TrackEntry* RigSkeleton::EntryToChange(int track) {
  if (!runtime || track < 0 || track >= engine::AnimationState::TRACK_COUNT) return nullptr;
  return runtime->state().GetCurrent(track);
}

// Copy the name if the track may change before it is used: the reference can point into the
// animation being played.
const std::string& RigSkeleton::AnimationName(int track) const {
  auto* e = Entry(track);
  return e ? e->animationName() : kNone;
}

bool RigSkeleton::Loops(int track) const {
  auto* e = Entry(track);
  return e && e->loop;
}

float RigSkeleton::AnimationTime(int track) const {
  auto* e = Entry(track);
  return e ? e->animationTime() : 0;
}

float RigSkeleton::AnimationEnd(int track) const {
  auto* e = Entry(track);
  return e ? e->animationEnd() : 0;
}

float RigSkeleton::TrackTime(int track) const {
  auto* e = Entry(track);
  return e ? static_cast<float>(e->trackTime()) : 0;
}

void RigSkeleton::SetTrackTime(int track, float seconds) {
  if (auto* e = EntryToChange(track)) e->SetTrackTime(seconds);
}

// An empty track reports 1, the neutral factor, where the time getters report 0.
float RigSkeleton::TimeScale(int track) const {
  auto* e = Entry(track);
  return e ? e->timeScale : 1;
}

void RigSkeleton::SetTimeScale(int track, float scale) {
  if (auto* e = EntryToChange(track)) e->timeScale = scale;
}

bool RigSkeleton::HasNext(int track) const {
  auto* e = Entry(track);
  return e && e->next();
}

const std::string& RigSkeleton::NextAnimationName(int track) const {
  auto* e = Entry(track);
  return e && e->next() ? e->next()->animationName() : kNone;
}

void RigSkeleton::SetNextTimeScale(int track, float scale) {
  auto* e = EntryToChange(track);
  if (e && e->next()) e->next()->timeScale = scale;
}

// Looks in `built_` first, so an animation made at run time wins over one of the same name in the
// rig, and is returned as it is whatever `withEvents` says. Otherwise the rig's own animation is
// returned, or its silent copy when events are unwanted.
std::shared_ptr<const engine::Animation> RigSkeleton::Find(const std::string& name, bool withEvents) {
  if (!runtime) return nullptr;
  auto b = built_.find(name);
  if (b != built_.end()) return b->second;
  const engine::SkeletonData& data = runtime->data();
  auto shared = data.FindAnimationShared(name);
  if (!shared || withEvents) return shared;
  auto s = silent_.find(name);
  if (s != silent_.end()) return s->second;
  // The filter accepts every bone, so no bone movement is lost; events are not bone timelines and
  // drop out. The copy keeps the name, so AnimationName reads the same for both, and it is cached
  // to be made once per figure.
  auto copy = shared->CopyBoneTimelines(name, data, [](std::string_view) { return true; });
  silent_[name] = copy;
  return copy;
}

bool RigSkeleton::HasAnimation(const std::string& name) const {
  if (!runtime) return false;
  return built_.count(name) || runtime->data().FindAnimation(name);
}

// An unknown name returns false before the state is touched, so the track goes on with what it was
// playing.
bool RigSkeleton::SetAnimation(int track, const std::string& name, bool loop, bool withEvents) {
  auto a = Find(name, withEvents);
  return a && runtime->state().SetAnimation(track, a, loop) != nullptr;
}

bool RigSkeleton::AddAnimation(int track, const std::string& name, bool loop) {
  auto a = Find(name, true);
  return a && runtime->state().AddAnimation(track, a, loop) != nullptr;
}

void RigSkeleton::ClearTrack(int track) {
  // Clearing an empty track changes nothing, so it must not make an unposed figure pose (a
  // change of state settles the owed pose first); the rules clear track 1 every frame.
  if (runtime && Entry(track)) runtime->state().ClearTrack(track);
}

// Blends out over `seconds`, where ClearTrack drops the animation at once. It has no check for an
// empty track, so calling it every frame would settle the pose every frame.
void RigSkeleton::FadeOutTrack(int track, float seconds) {
  if (runtime) runtime->state().SetEmptyAnimation(track, seconds);
}

void RigSkeleton::ApplyNow() {
  if (runtime) runtime->ApplyNow();
}

void RigSkeleton::Advance(float seconds) {
  if (runtime) runtime->Advance(seconds);
}

// After `false`, the owner has to call Advance for the animation to move on.
void RigSkeleton::SetAutoAdvance(bool automatic) {
  autoAdvance_ = automatic;
  // The runtime advances itself every frame; a hand-driven figure switches it off.
  if (runtime) runtime->SetEnabled(automatic);
}

bool RigSkeleton::CreateRunWithArmsAnimation(const std::string& source, const std::string& name) {
  if (!runtime) return false;
  const engine::SkeletonData& data = runtime->data();
  const engine::Animation* a = data.FindAnimation(source);
  if (!a) return false;
  // Bones are chosen by name: "forearm" contains "arm" and keeps its timelines, "leg" loses them.
  // Repeating a name replaces the earlier copy.
  built_[name] = a->CopyBoneTimelinesContaining(name, data, "arm");
  return true;
}

void RigSkeleton::SetToSetupPose() {
  if (runtime) runtime->skeleton().SetToSetupPose();
}

bool RigSkeleton::HasSlot(const std::string& slot) const {
  return runtime && runtime->data().FindSlot(slot) != nullptr;
}

bool RigSkeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  return runtime && runtime->skeleton().SetAttachment(slot, attachment);
}

// An unknown slot also gives an empty string; HasSlot tells the two cases apart.
std::string RigSkeleton::Attachment(const std::string& slot) const {
  if (!runtime) return {};
  const engine::Slot* s = runtime->skeleton().FindSlot(slot);
  return s ? s->attachmentName : std::string();
}

// The name is stored only when the skeleton accepts it, so Skin() keeps naming the last skin that
// was really applied.
void RigSkeleton::SetSkin(const std::string& skin) {
  if (runtime && runtime->skeleton().SetSkin(skin)) skin_ = skin;
}

// Without a renderer or valid bounds, the result stays centred on the figure's position.
engine::Bounds RigSkeleton::RendererBounds() const {
  engine::Bounds out;
  engine::Vec3 p = object().position();
  out.center = p;
  if (auto* r = GetComponent<engine::SkeletonRenderer>()) {
    // Without a drawn frame yet (a headless battle, the first frame) the shapes are built now.
    if (runtime && runtime->shapes().shapes.empty()) runtime->BuildShapes();
    engine::RenderBounds b = r->Bounds();
    if (b.valid) {
      engine::Vec2 c = b.Centre(), e = b.Extents();
      // The drawing is flat: x and y come from its shapes, z from the object, and the box has no
      // depth.
      out.center = {c.x, c.y, p.z};
      out.extents = {e.x, e.y, 0};
    }
  }
  return out;
}

void RigSkeleton::SetSortingLayer(const std::string& layer) {
  if (auto* r = GetComponent<engine::SkeletonRenderer>()) r->SetSortingLayer(layer);
}

void RigSkeleton::SetTeamColours(bool friendly) {
  if (runtime) runtime->SetPalette(engine::SkeletonLibrary::Global().FindPalette(friendly ? "player" : "enemy"));
}

}  // namespace veloria
