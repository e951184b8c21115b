// The shape renderer.
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

// Queues the shapes under the object's world transform, and works out their world bounds through
// that same transform; an empty list queues nothing.
void ShapeRenderer::Submit(DrawList& list, const Camera2D&) {
  if (shapes.shapes.empty()) return;
  list.AddShapes(shapes, ObjectTransform(object()), sortingLayer, sortingOrder, Depth(), color, space);
}

RenderBounds ShapeRenderer::Bounds() const {
  RenderBounds b;
  const Affine2D m = ObjectTransform(object());
  const float scale = m.MeanScale();
  for (const VectorShape& s : shapes.shapes) {
    // A shape whose point range runs past the list is left out of the bounds.
    if (s.firstPoint + s.pointCount > shapes.points.size()) continue;
    float pad = 0;
    // A stroke reaches half its thickness to either side: thickness 2 at mean scale 3 pads by 3.
    if (s.kind == ShapeKind::POLYLINE) pad = s.thickness * 0.5f * scale;
    if (s.kind == ShapeKind::CIRCLE) pad = s.radius * scale;
    if (s.kind == ShapeKind::POLYGON) pad = s.thickness * 0.5f * scale;
    for (uint32_t i = 0; i < s.pointCount; ++i) {
      const Vec2 p = shapes.points[s.firstPoint + i];
      if (s.kind == ShapeKind::GRADIENT_QUAD) {
        b.Add(m.Apply(p));
        b.Add(m.Apply({i == 0 ? p.x : shapes.points[s.firstPoint].x, i == 0 ? shapes.points[s.firstPoint + 1].y : p.y}));
      } else {
        b.Add(m.Apply(p), pad);
      }
    }
  }
  return b;
}

}  // namespace engine
