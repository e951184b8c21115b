// Draws a list of vector shapes in its object's local space: a statue, a wall, a hill, a
// figure's part. The owner fills `shapes` once (or every frame, reusing its buffers).
#pragma once

#include "engine/render/RendererComponent.h"
#include "engine/render/VectorShape.h"

namespace engine {

class ShapeRenderer : public RendererComponent {
 public:
  ShapeList shapes;

  void Submit(DrawList& list, const Camera2D& camera) override;
  RenderBounds Bounds() const override;
};

}  // namespace engine
