// Frame advance and drawing of an animated figure.
#include "engine/anim/SkeletonAnimation.h"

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

Affine2D SkeletonAnimation::ObjectTransform() const {
  const Pose p = object().worldPose();
  Affine2D m;
  m.a = p.a; m.b = p.b; m.c = p.c; m.d = p.d; m.tx = p.tx; m.ty = p.ty;
  return m;
}

DrawItem& SkeletonAnimation::Submit(DrawList& list, int layer, int order, Color tint) {
  const ShapeList& shapes = BuildShapes();
  return list.AddShapes(shapes, ObjectTransform(), layer, order, object().worldPose().z, tint);
}

}  // namespace engine
