// An axis-aligned rectangle of the interface: x, y of its lower-left corner, width, height.
// Interface space has y up, like the screen positions of the input.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges inclusive, so a tap on the border of a button counts.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The point at normalised coordinates (0,0 lower left; 1,1 upper right).
  Vec2 PointAt(Vec2 normalised) const { return {x + width * normalised.x, y + height * normalised.y}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
