// A piece of procedural art on a scene object: a list of vector shapes in the object's local
// units, the sorting layer and order it is drawn with, and its measured world bounds (the
// level measures its art layers with these).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/VectorShape.h"
#include "game/battle/Level.h"

namespace veloria {

class ShapeArt : public engine::Component {
 public:
  engine::ShapeList shapes;
  std::string layer = "Stage";
  int order = 0;
  bool hasAnimator = false;  // moving art is left out of the level's bounds
  bool isParticleSystem = false;

  // Bounds of the shapes in world units (the origin of the object when there are none).
  Box WorldBounds() const;
};

}  // namespace veloria
