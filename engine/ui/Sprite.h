// A picture for an interface image: vector shapes drawn in a design box (y up), stretched to
// the image's rectangle. Icons, portraits and panels are made by code into sprites.
#pragma once

#include <memory>

#include "engine/render/VectorShape.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct Sprite {
  ShapeList shapes;
  UiRect bounds{0, 0, 1, 1};  // the box of the design that maps onto the image's rectangle
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
