// A thick line through points the owner sets every frame: a beam between a tower and its
// target, the pull-back line of a sling. Off by switching the component off.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/render/VectorShape.h"

namespace engine {

class LineRenderer : public RendererComponent {
 public:
  float width = 0.1f;
  Color lineColor{1, 1, 1, 1};
  bool useWorldSpace = true;  // points in world units; otherwise in the object's space
  bool loop = false;

  void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPosition(int index, Vec3 p) { positions_.at(static_cast<size_t>(index)) = p; }
  Vec3 GetPosition(int index) const { return positions_.at(static_cast<size_t>(index)); }
  void SetPositions(const Vec3* points, int count);

  void Submit(DrawList& list, const Camera2D& camera) override;
  RenderBounds Bounds() const override;

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec2> flat_;
  ShapeList shapes_;
};

}  // namespace engine
