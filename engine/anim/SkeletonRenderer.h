// Draws the animated figure of its object (the SkeletonAnimation beside it) in the scene's
// sorting layers, at the object's depth; the unit puts it on the "Stage" layer.
#pragma once

#include "engine/render/RendererComponent.h"

namespace engine {

class SkeletonAnimation;

class SkeletonRenderer : public RendererComponent {
 public:
  void Submit(DrawList& list, const Camera2D& camera) override;
  RenderBounds Bounds() const override;

 private:
  SkeletonAnimation* Animation() const;
};

}  // namespace engine
