// The figure renderer: rebuilds the shapes from the pose every frame it is drawn.
#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"

namespace engine {

SkeletonAnimation* SkeletonRenderer::Animation() const { return object().GetComponent<SkeletonAnimation>(); }

// BuildShapes runs here, at draw time, so the list receives shapes for the current pose. Without
// an animation, or with no shapes, nothing is added.
void SkeletonRenderer::Submit(DrawList& list, const Camera2D&) {
  SkeletonAnimation* animation = Animation();
  if (!animation) return;
  const ShapeList& shapes = animation->BuildShapes();
  if (shapes.shapes.empty()) return;
  list.AddShapes(shapes, ObjectTransform(object()), sortingLayer, sortingOrder, Depth(), color, space);
}

RenderBounds SkeletonRenderer::Bounds() const {
  RenderBounds b;
  SkeletonAnimation* animation = Animation();
  if (!animation) return b;
  const Affine2D m = ObjectTransform(object());
  const float scale = m.MeanScale();
  // Measures the shapes as last built; asking for the bounds does not rebuild them.
  const ShapeList& shapes = animation->shapes();
  for (const VectorShape& s : shapes.shapes) {
    const float pad = (s.kind == ShapeKind::CIRCLE ? s.radius : s.thickness * 0.5f) * scale;
    for (uint32_t i = 0; i < s.pointCount; ++i) b.Add(m.Apply(shapes.points[s.firstPoint + i]), pad);
  }
  return b;
}

}  // namespace engine
