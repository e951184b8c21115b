// Cuts vector shapes down to the filled part of an image: a bar that fills from the left, a
// timer that empties from the top, a cooldown that sweeps round like a clock hand.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/VectorShape.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

// Fill origins. Horizontal: LEFT or RIGHT; vertical: BOTTOM or TOP; radial: where the sweep
// starts (BOTTOM, RIGHT, TOP, LEFT).
namespace FillOrigin {
constexpr int LEFT = 0, RIGHT = 1;
constexpr int BOTTOM = 0, TOP = 1;
constexpr int RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;
}  // namespace FillOrigin

class FillClipper {
 public:
  // The convex regions (counter-clockwise polygons) that together cover the filled part of
  // `rect`. Empty for a fill of 0; the whole rectangle for a fill of 1.
  static void FillRegions(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                          std::vector<std::vector<Vec2>>& regions);
  // The filled part of a plain rectangle under a radial fill as one polygon (the centre, then
  // the rectangle's edge from the start of the sweep to its end), so it draws without seams.
  static void RadialPolygon(const UiRect& rect, int origin, bool clockwise, float amount, std::vector<Vec2>& out);
  // Appends to `out` the parts of `in` inside any of the regions. Circles become polygons,
  // polylines are cut segment by segment, gradients keep their colours for rectangular cuts.
  static void Clip(const ShapeList& in, const std::vector<std::vector<Vec2>>& regions, ShapeList& out);
  // Sutherland-Hodgman: `subject` clipped by the convex counter-clockwise `clip`.
  static void ClipPolygon(const std::vector<Vec2>& subject, const std::vector<Vec2>& clip, std::vector<Vec2>& out);
  // The part of segment a-b inside the convex counter-clockwise `clip`; false when none.
  static bool ClipSegment(Vec2& a, Vec2& b, const std::vector<Vec2>& clip);
  // Area of a polygon (positive when counter-clockwise).
  static float Area(const std::vector<Vec2>& polygon);
};

}  // namespace engine
