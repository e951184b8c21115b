// The base of everything that draws itself in a scene: a sorting layer, a sorting order and
// a colour tint. Each frame the RenderSystem asks every active one for its draw items; the
// depth (z) comes from the object's position, which the game sets from its lane.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera2D;
class SceneObject;

// An axis-aligned box in world units (the renderer's bounds).
struct RenderBounds {
  Vec2 min{0, 0}, max{0, 0};
  bool valid = false;
  Vec2 Centre() const { return (min + max) * 0.5f; }
  Vec2 Extents() const { return (max - min) * 0.5f; }
  float Top() const { return max.y; }
  void Add(Vec2 p, float pad = 0);
};

// The object's world transform as a drawing transform (rotation, scale, mirroring).
Affine2D ObjectTransform(const SceneObject& object);

class RendererComponent : public Component {
 public:
  int sortingLayer = SortingLayers::DEFAULT;
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};  // tint, alpha included
  DrawSpace space = DrawSpace::WORLD;

  void SetSortingLayer(std::string_view name) { sortingLayer = SortingLayers::Id(name); }
  const std::string& sortingLayerName() const { return SortingLayers::Name(sortingLayer); }
  void SetAlpha(float alpha) { color.a = alpha; }

  // The object's z: within a layer and order, the smaller z is drawn in front.
  float Depth() const;
  // Adds this frame's draw items.
  virtual void Submit(DrawList& list, const Camera2D& camera) = 0;
  // World-space bounds of what is drawn (invalid when nothing is).
  virtual RenderBounds Bounds() const { return {}; }
};

}  // namespace engine
