// The vector primitives all our art is made of: thick polylines with round caps and joints,
// circles, filled polygons and vertical gradients. Figures, statues, backgrounds and effects
// emit these into a ShapeList; the renderer turns them into triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

namespace engine {

enum class ShapeKind : uint8_t { POLYLINE, CIRCLE, POLYGON, GRADIENT_QUAD };

// One primitive in world (or canvas) units. Points index into ShapeList::points.
struct VectorShape {
  ShapeKind kind = ShapeKind::POLYLINE;
  Color color;             // fill / stroke colour
  Color color2;            // second colour: bottom of a gradient, outline of a circle/polygon
  float thickness = 0.05f; // polyline width; outline width for circles/polygons (0 = none)
  float radius = 0;        // circle radius
  bool closed = false;     // polyline: join the last point to the first
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
};

// Where a shape came from, for a list whose shapes are rigid copies of fixed art: the same
// art (`art`, a pointer that names it and its colours) carried into the list by `toList`,
// a rotation, mirroring and uniform scale. The renderer keeps such a shape's triangles in the
// art's own space and only moves them while the art's size on screen stays the same.
struct ShapeOrigin {
  const void* art = nullptr;  // none: the shape is the list's own
  // Names the art the same way in every run (the pointer does not): what is kept, and so
  // the picture, must not depend on where the art happened to be loaded.
  uint32_t serial = 0;
  Affine2D toList;
};

// A reusable list of shapes (cleared and refilled every frame without reallocating).
struct ShapeList {
  std::vector<VectorShape> shapes;
  std::vector<Vec2> points;
  // One per shape when the list says where its shapes came from; otherwise empty (or short,
  // when shapes were added without one), and then no shape of the list has an origin.
  std::vector<ShapeOrigin> origins;

  void Clear() { shapes.clear(); points.clear(); origins.clear(); }
  bool HasOrigins() const { return !shapes.empty() && origins.size() == shapes.size(); }

  void Line(Vec2 a, Vec2 b, float thickness, Color c) {
    VectorShape s; s.kind = ShapeKind::POLYLINE; s.color = c; s.thickness = thickness;
    s.firstPoint = static_cast<uint32_t>(points.size()); s.pointCount = 2;
    points.push_back(a); points.push_back(b); shapes.push_back(s);
  }
  void Polyline(const Vec2* pts, uint32_t n, float thickness, Color c, bool closed = false) {
    VectorShape s; s.kind = ShapeKind::POLYLINE; s.color = c; s.thickness = thickness; s.closed = closed;
    s.firstPoint = static_cast<uint32_t>(points.size()); s.pointCount = n;
    points.insert(points.end(), pts, pts + n); shapes.push_back(s);
  }
  void Circle(Vec2 centre, float radius, Color fill, float outline = 0, Color outlineColor = {}) {
    VectorShape s; s.kind = ShapeKind::CIRCLE; s.color = fill; s.radius = radius;
    s.thickness = outline; s.color2 = outlineColor;
    s.firstPoint = static_cast<uint32_t>(points.size()); s.pointCount = 1;
    points.push_back(centre); shapes.push_back(s);
  }
  void Polygon(const Vec2* pts, uint32_t n, Color fill, float outline = 0, Color outlineColor = {}) {
    VectorShape s; s.kind = ShapeKind::POLYGON; s.color = fill; s.thickness = outline; s.color2 = outlineColor;
    s.firstPoint = static_cast<uint32_t>(points.size()); s.pointCount = n;
    points.insert(points.end(), pts, pts + n); shapes.push_back(s);
  }
  // An axis-aligned quad from `min` to `max`, `top` colour at max.y fading to `bottom` at min.y.
  void Gradient(Vec2 min, Vec2 max, Color top, Color bottom) {
    VectorShape s; s.kind = ShapeKind::GRADIENT_QUAD; s.color = top; s.color2 = bottom;
    s.firstPoint = static_cast<uint32_t>(points.size()); s.pointCount = 2;
    points.push_back(min); points.push_back(max); shapes.push_back(s);
  }
};

}  // namespace engine
