// Frame advance and drawing of an animated figure.
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : skeleton_(data), state_(data) {}

void SkeletonAnimation::Advance(float seconds) {
  state_.Update(seconds);
  ApplyNow();
}

void SkeletonAnimation::ApplyNow() {
  poseOwed_ = false;
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

void SkeletonAnimation::Realise() {
  if (poseOwed_ && !advancing_) ApplyNow();
}

void SkeletonAnimation::SetPoseOnDemand(bool onDemand) {
  if (!onDemand) Realise();
  poseOnDemand_ = onDemand;
}

void SkeletonAnimation::OnFrame() {
  const Clock& clock = world().clock();
  const float seconds = unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (!poseOnDemand_) {
    Advance(seconds);
    return;
  }
  // Listeners called from the update see the pose as it stands, as they would had the
  // figure been posed every frame (then it is the last frame's pose).
  advancing_ = true;
  state_.Update(seconds);
  advancing_ = false;
  state_.RestoreReleasedSlots(skeleton_);
  poseOwed_ = true;
}

const ShapeList& SkeletonAnimation::BuildShapes() {
  Realise();
  skeleton_.UpdateWorldTransform();
  shapes_.Clear();
  skeleton_.Draw(shapes_, palette());
  return shapes_;
}

SkeletonAnimation& SkeletonAnimation::AddTo(SceneObject& object, std::shared_ptr<const SkeletonData> data,
                                            const Palette* palette) {
  auto& animation = object.AddComponent<SkeletonAnimation>(std::move(data));
  animation.SetPalette(palette);
  object.AddComponent<SkeletonRenderer>();
  return animation;
}

}  // namespace engine
