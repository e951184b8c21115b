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
  state_.Apply(skeleton_);
  skeleton_.UpdateWorldTransform();
}

void SkeletonAnimation::OnFrame() {
  const Clock& clock = world().clock();
  Advance(unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

const ShapeList& SkeletonAnimation::BuildShapes() {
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
