// Filled images: how much of the rectangle each fill method covers, and from which side.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/FillClipper.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
// Adds up the polygon pieces only and skips other kinds of shape. Each area is taken without its
// sign, so winding doesn't matter, but pieces that overlapped would be counted twice.
float TotalArea(const ShapeList& list) {
  float a = 0;
  for (const auto& s : list.shapes) {
    if (s.kind != ShapeKind::POLYGON) continue;
    // A shape names a run in the list's shared points, so the run is copied out to give Area a
    // single outline.
    std::vector<Vec2> p(list.points.begin() + s.firstPoint, list.points.begin() + s.firstPoint + s.pointCount);
    a += std::fabs(FillClipper::Area(p));
  }
  return a;
}
UiRect Bounds(const ShapeList& list) {
  // The box starts inverted so that the first point sets all four edges. An empty list comes back
  // as x 1e9 with a width of -2e9.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto p : list.points) {
    x0 = std::fmin(x0, p.x); x1 = std::fmax(x1, p.x);
    y0 = std::fmin(y0, p.y); y1 = std::fmax(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
bool Covers(const ShapeList& list, Vec2 point) {
  // Even-odd ray casting: the pieces may be concave (a radial sweep past half a turn).
  for (const auto& s : list.shapes) {
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is the first one
    // tested.
    for (uint32_t i = 0, j = s.pointCount - 1; i < s.pointCount; j = i++) {
      const Vec2 a = list.points[s.firstPoint + i], b = list.points[s.firstPoint + j];
      // An edge counts only when its ends lie on different sides of the point's height. A
      // horizontal edge therefore drops out before the division, where b.y - a.y would be zero.
      if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    if (inside) return true;
  }
  return false;
}
}  // namespace

TEST(FillTest, EachFillMethodCoversItsShareOfTheRectangleFromItsOrigin) {
  const UiRect rect{0, 0, 200, 100};
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside, outside;
  };
  // y grows upwards: 0.3 from the bottom fills y 0..30, so 10 is inside and 40 is not. The radial
  // amounts are whole quarters, where the hand lies along an axis and the area is a whole number
  // of 100 x 50 quadrants.
  const Case cases[] = {
      {FillMethod::HORIZONTAL, FillOrigin::LEFT, true, 0.25f, {10, 50}, {60, 50}},
      {FillMethod::HORIZONTAL, FillOrigin::RIGHT, true, 0.25f, {190, 50}, {140, 50}},
      {FillMethod::VERTICAL, FillOrigin::BOTTOM, true, 0.3f, {100, 10}, {100, 40}},
      {FillMethod::VERTICAL, FillOrigin::TOP, true, 0.3f, {100, 90}, {100, 60}},
      // A clock hand from the top, clockwise: the first quarter is the upper right.
      {FillMethod::RADIAL_360, FillOrigin::RADIAL_TOP, true, 0.25f, {150, 80}, {50, 80}},
      {FillMethod::RADIAL_360, FillOrigin::RADIAL_TOP, false, 0.25f, {50, 80}, {150, 80}},
      {FillMethod::RADIAL_360, FillOrigin::RADIAL_BOTTOM, true, 0.5f, {20, 50}, {180, 50}},
      {FillMethod::RADIAL_360, FillOrigin::RADIAL_RIGHT, true, 0.75f, {20, 80}, {180, 80}},
  };
  for (const auto& c : cases) {
    Image image;
    image.SetFilled(c.method, c.origin, c.amount);
    image.fillClockwise = c.clockwise;
    const ShapeList& shapes = image.BuildShapes(rect);
    EXPECT_NEAR(TotalArea(shapes), 200 * 100 * c.amount, 1.0f) << int(c.method) << "/" << c.origin << "/" << c.amount;
    EXPECT_TRUE(Covers(shapes, c.inside)) << int(c.method) << "/" << c.origin;
    EXPECT_FALSE(Covers(shapes, c.outside)) << int(c.method) << "/" << c.origin;
  }
}

TEST(FillTest, EmptyAndFullFillsAndAmountsOutsideZeroToOne) {
  const UiRect rect{0, 0, 50, 50};
  Image image;
  image.SetFilled(FillMethod::RADIAL_360, FillOrigin::RADIAL_TOP, 0);
  // A zero fill must give no shapes at all, not a polygon without area.
  EXPECT_TRUE(image.BuildShapes(rect).shapes.empty());
  image.SetFillAmount(3);
  EXPECT_FLOAT_EQ(image.fillAmount(), 1);
  EXPECT_NEAR(TotalArea(image.BuildShapes(rect)), 2500, 0.01);
  image.SetFillAmount(-1);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

TEST(FillTest, SpriteShapesAreStretchedToTheRectAndCutByTheFill) {
  auto sprite = std::make_shared<Sprite>();
  sprite->bounds = {0, 0, 10, 10};
  const Vec2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  sprite->shapes.Polygon(square, 4, {1, 0, 0, 1});
  sprite->shapes.Line({0, 5}, {10, 5}, 1, {1, 1, 1, 1});   // a stripe across
  sprite->shapes.Circle({5, 5}, 2, {0, 0, 1, 1});
  Image image;
  image.sprite = sprite;
  image.SetFilled(FillMethod::HORIZONTAL, FillOrigin::LEFT, 0.5f);
  // The 10 x 10 sprite is scaled by 20 across and 4 up, so the fill edge at x 200 is x 5 in the
  // sprite: (200 - 100) / 20. That runs through the circle's centre.
  const ShapeList& s = image.BuildShapes({100, 100, 200, 40});
  const UiRect b = Bounds(s);
  EXPECT_NEAR(b.x, 100, 0.01);
  EXPECT_NEAR(b.x + b.width, 200, 0.01);  // half of 200 wide
  EXPECT_NEAR(b.height, 40, 0.01);
  // One shape comes out for each one put in, in the same order; the indexing below relies on it.
  ASSERT_EQ(s.shapes.size(), 3u);
  EXPECT_EQ(s.shapes[1].kind, ShapeKind::POLYLINE);
  EXPECT_NEAR(s.points[s.shapes[1].firstPoint + 1].x, 200, 0.01);  // the stripe stops at the fill edge
  EXPECT_EQ(s.shapes[2].kind, ShapeKind::POLYGON);                 // the circle, cut in half
}
