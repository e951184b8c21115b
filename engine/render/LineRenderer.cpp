// The line renderer.
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Keeps the owner's points with their z and flattens them to x and y on each Submit, which draws
// nothing for fewer than two points or no width. Drawing and bounds choose their transform by the
// same useWorldSpace test.
void LineRenderer::SetPositions(const Vec3* points, int count) {
  SetPositionCount(count);
  for (int i = 0; i < count; ++i) positions_[static_cast<size_t>(i)] = points[i];
}

void LineRenderer::Submit(DrawList& list, const Camera2D&) {
  shapes_.Clear();
  if (positions_.size() < 2 || width <= 0) return;
  flat_.clear();
  for (const Vec3& p : positions_) flat_.push_back(p.xy());
  shapes_.Polyline(flat_.data(), static_cast<uint32_t>(flat_.size()), width, lineColor, loop);
  const Affine2D m = useWorldSpace ? Affine2D::Identity() : ObjectTransform(object());
  list.AddShapes(shapes_, m, sortingLayer, sortingOrder, Depth(), color, space);
}

RenderBounds LineRenderer::Bounds() const {
  RenderBounds b;
  const Affine2D m = useWorldSpace ? Affine2D::Identity() : ObjectTransform(object());
  // Half the width is the stroke's reach to either side of a point.
  for (const Vec3& p : positions_) b.Add(m.Apply(p.xy()), width * 0.5f);
  return b;
}

}  // namespace engine
