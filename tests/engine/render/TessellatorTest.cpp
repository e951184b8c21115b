// Tessellation: round caps and joints really cover the stroke's outline, polygons of any
// winding and shape fill exactly their area, transforms (mirroring included) apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera2D.h"
#include "engine/render/Tessellator.h"

namespace engine {
namespace {

struct Bounds {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds BoundsOf(const GeometryBuffer& g, bool opaqueOnly = false) {
  Bounds b;
  for (const auto& v : g.vertices) {
    if (opaqueOnly && v.color.a == 0) continue;
    b.minX = std::min(b.minX, v.position.x);
    b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b - a).x * (c - a).y - (b - a).y * (c - a).x) / 2; }

// True when some triangle with opaque corners covers `p`.
bool Covered(const GeometryBuffer& g, Vec2 p) {
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const SDL_Vertex& a = g.vertices[g.indices[i]];
    const SDL_Vertex& b = g.vertices[g.indices[i + 1]];
    const SDL_Vertex& c = g.vertices[g.indices[i + 2]];
    if (a.color.a == 0 || b.color.a == 0 || c.color.a == 0) continue;
    const Vec2 A{a.position.x, a.position.y}, B{b.position.x, b.position.y}, C{c.position.x, c.position.y};
    const float whole = TriangleArea(A, B, C);
    if (whole <= 0) continue;
    if (std::fabs(TriangleArea(p, B, C) + TriangleArea(A, p, C) + TriangleArea(A, B, p) - whole) < 1e-3f * whole + 1e-6f)
      return true;
  }
  return false;
}

class Tessellation : public ::testing::Test {
 protected:
  Tessellator tess;
  GeometryBuffer out;
  // 100 pixels per local unit: the numbers below are easy to read.
  Affine2D scale100 = Affine2D::TRS({0, 0}, 0, {100, 100});
};

TEST_F(Tessellation, RoundCapsExtendHalfTheWidthBeyondBothEnds) {
  tess.featherPixels = 0;
  ShapeList s;
  s.Line({0, 0}, {1, 0}, 0.2f, {1, 1, 1, 1});
  tess.AddShapes(s, scale100, {1, 1, 1, 1}, out);
  const Bounds b = BoundsOf(out);
  // The chords of the cap stay within the arc tolerance of the true circle.
  const float tol = tess.arcTolerancePixels + 0.01f;
  EXPECT_NEAR(b.minX, -10, tol);
  EXPECT_NEAR(b.maxX, 110, tol);
  EXPECT_NEAR(b.minY, -10, 0.01f);
  EXPECT_NEAR(b.maxY, 10, 0.01f);
  EXPECT_TRUE(Covered(out, {-9, 0}));   // inside the start cap
  EXPECT_TRUE(Covered(out, {109, 0}));  // inside the end cap
  EXPECT_FALSE(Covered(out, {-7.5f, 7.5f}));  // outside the cap's circle, inside its square
  // Body quad plus two half discs.
  const size_t capTriangles = (out.TriangleCount() - 2) / 2;
  EXPECT_EQ(out.TriangleCount(), 2 + 2 * capTriangles);
  EXPECT_GE(capTriangles, 4u);
}

TEST_F(Tessellation, FeatherAddsAFadingRimOfOnePixel) {
  tess.featherPixels = 1;
  ShapeList s;
  s.Line({0, 0}, {1, 0}, 0.2f, {1, 1, 1, 1});
  tess.AddShapes(s, scale100, {1, 1, 1, 1}, out);
  const Bounds all = BoundsOf(out), opaque = BoundsOf(out, true);
  EXPECT_NEAR(all.maxY, 11, 0.01f);
  EXPECT_NEAR(opaque.maxY, 10, 0.01f);
  EXPECT_NEAR(all.minX, -11, tess.arcTolerancePixels + 0.01f);
}

TEST_F(Tessellation, BendsAreJoinedRoundOnTheOuterSide) {
  tess.featherPixels = 0;
  const Vec2 pts[] = {{0, 0}, {1, 0}, {1, 1}};
  ShapeList s;
  s.Polyline(pts, 3, 0.2f, {1, 1, 1, 1});
  tess.AddShapes(s, scale100, {1, 1, 1, 1}, out);
  // The outer corner of a left turn at (1, 0) is below-right; 9 px out along the diagonal is
  // covered only by the joint.
  const float d = 9 / std::sqrt(2.0f);
  EXPECT_TRUE(Covered(out, {100 + d, -d}));
  EXPECT_FALSE(Covered(out, {109, -9}));  // beyond the round corner
}

TEST_F(Tessellation, BendsCoverTheirAreaOnceSoTranslucentStrokesDoNotDarken) {
  tess.featherPixels = 0;
  const Vec2 pts[] = {{0, 0}, {1, 0}, {1, 1}};
  ShapeList s;
  s.Polyline(pts, 3, 0.2f, {1, 1, 1, 0.5f});
  tess.AddShapes(s, scale100, {1, 1, 1, 1}, out);
  float sum = 0;
  for (size_t i = 0; i + 2 < out.indices.size(); i += 3) {
    const auto& a = out.vertices[out.indices[i]].position;
    const auto& b = out.vertices[out.indices[i + 1]].position;
    const auto& c = out.vertices[out.indices[i + 2]].position;
    sum += TriangleArea({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
  }
  // Two 200 x 20 bands minus their shared 10 x 10 corner, a quarter disc on the outer
  // corner and two half-disc caps (radius 10); overlapping quads would add 100 more.
  const float exact = 2000 + 2000 - 100 + PI * 100 / 4 + PI * 100;
  EXPECT_NEAR(sum, exact, 20);
}

TEST_F(Tessellation, CurveDetailFollowsThePixelSize) {
  tess.featherPixels = 0;
  ShapeList s;
  s.Circle({0, 0}, 1, {1, 1, 1, 1});
  tess.AddShapes(s, Affine2D::TRS({0, 0}, 0, {3, 3}), {1, 1, 1, 1}, out);
  const size_t small = out.TriangleCount();
  out.Clear();
  tess.AddShapes(s, Affine2D::TRS({0, 0}, 0, {300, 300}), {1, 1, 1, 1}, out);
  const size_t large = out.TriangleCount();
  EXPECT_LT(small, 12u);
  EXPECT_GT(large, 40u);
  EXPECT_LE(large, 96u);
}

TEST_F(Tessellation, MirroredTransformFlipsAFigureAboutItsOrigin) {
  tess.featherPixels = 0;
  ShapeList s;
  s.Line({0, 0}, {1, 0}, 0.2f, {1, 1, 1, 1});
  tess.AddShapes(s, Affine2D::TRS({5, 0}, 0, {-100, 100}), {1, 1, 1, 1}, out);
  const Bounds b = BoundsOf(out);
  EXPECT_NEAR(b.minX, 5 - 110, tess.arcTolerancePixels + 0.01f);
  EXPECT_NEAR(b.maxX, 5 + 10, tess.arcTolerancePixels + 0.01f);
  EXPECT_TRUE(Covered(out, {5 - 50, 0}));
  EXPECT_FALSE(Covered(out, {5 + 50, 0}));
}

TEST_F(Tessellation, PolygonsOfEitherWindingAndConcaveShapesFillExactlyTheirArea) {
  // An L shape (area 3), a star-like concave shape and a square, each in both windings.
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
      {{0, 0}, {4, 0}, {4, 4}, {3, 1}, {2, 4}, {1, 1}, {0, 4}},
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
  };
  for (auto pts : shapes) {
    for (int flip = 0; flip < 2; ++flip) {
      if (flip) std::reverse(pts.begin(), pts.end());
      float area = 0;
      for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - a.y * b.x;
      }
      area = std::fabs(area) / 2;
      std::vector<int> tris, scratch;
      Tessellator::Triangulate(pts.data(), uint32_t(pts.size()), tris, scratch);
      ASSERT_EQ(tris.size(), (pts.size() - 2) * 3);
      float sum = 0;
      for (size_t i = 0; i < tris.size(); i += 3) sum += TriangleArea(pts[tris[i]], pts[tris[i + 1]], pts[tris[i + 2]]);
      EXPECT_NEAR(sum, area, 1e-4f) << pts.size() << " points, flipped " << flip;
    }
  }
}

TEST_F(Tessellation, GradientRunsFromTopColourToBottomColour) {
  ShapeList s;
  s.Gradient({0, 0}, {1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1});
  Camera2D camera;
  camera.SetViewport(100, 100);
  camera.halfHeight = 1;
  tess.AddShapes(s, camera.WorldToScreenTransform(), {1, 1, 1, 1}, out);
  ASSERT_EQ(out.vertices.size(), 4u);
  for (const auto& v : out.vertices) {
    // World y up is screen y down: the top colour is on the smaller screen y.
    if (v.position.y < 50) {
      EXPECT_EQ(v.color.r, 255);
    } else {
      EXPECT_EQ(v.color.b, 255);
    }
  }
}

TEST_F(Tessellation, TintMultipliesColoursAndAlphaAndTransparentShapesEmitNothing) {
  ShapeList s;
  s.Circle({0, 0}, 1, {1, 0.5f, 1, 1});
  tess.AddShapes(s, scale100, {0.5f, 1, 1, 0.5f}, out);
  ASSERT_FALSE(out.vertices.empty());
  EXPECT_EQ(out.vertices[0].color.r, 128);
  EXPECT_EQ(out.vertices[0].color.g, 128);
  EXPECT_EQ(out.vertices[0].color.a, 128);
  out.Clear();
  tess.AddShapes(s, scale100, {1, 1, 1, 0}, out);
  EXPECT_TRUE(out.vertices.empty());
}

TEST_F(Tessellation, MalformedShapesAreSkipped) {
  ShapeList s;
  s.Line({0, 0}, {0, 0}, 0.2f, {1, 1, 1, 1});  // a dot
  VectorShape bad;
  bad.firstPoint = 100;
  bad.pointCount = 5;
  s.shapes.push_back(bad);
  tess.AddShapes(s, scale100, {1, 1, 1, 1}, out);
  EXPECT_TRUE(Covered(out, {0, 0}));
  EXPECT_TRUE(Covered(out, {0, 9}));
}

// Rigid art (an arm and a hand a bone carries) placed anew every frame: the arm's kept
// triangles, moved into place, are the fresh ones; whatever changes its look (colour, tint,
// size on screen, softness) is tessellated anew, exactly as without keeping, and so is the
// hand, a disc whose rim would turn with a turned bone.
TEST(KeptArt, MovedIntoPlaceItMatchesFreshTrianglesAndAnyChangeOfLookIsMadeAnew) {
  static const int art[2] = {};  // the two pieces' names
  struct Look {
    const char* what;
    Affine2D bone;
    Color colour{0.2f, 0.4f, 0.9f, 1};
    Color tint{1, 1, 1, 1};
    float feather = 1;
    size_t reused;  // pieces laid down from kept triangles (the arm at most)
  };
  const Affine2D view = Affine2D::TRS({640, 360}, 0, {60, -60});
  const Look looks[] = {
      {"first sight", Affine2D::TRS({1, 2}, 30, {0.8f, 0.8f}), {0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}, 1, 0},
      {"turned and moved", Affine2D::TRS({-3, 1}, 140, {0.8f, 0.8f}), {0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}, 1, 1},
      {"mirrored: made once", Affine2D::TRS({2, -1}, -20, {-0.8f, 0.8f}), {0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}, 1, 0},
      {"mirrored and turned", Affine2D::TRS({0, 1}, 75, {-0.8f, 0.8f}), {0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1}, 1, 1},
      {"another colour", Affine2D::TRS({2, -1}, -20, {0.8f, 0.8f}), {0.9f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, 1, 0},
      {"tinted", Affine2D::TRS({2, -1}, -20, {0.8f, 0.8f}), {0.9f, 0.2f, 0.2f, 1}, {1, 1, 1, 0.5f}, 1, 0},
      {"larger on screen", Affine2D::TRS({2, -1}, -20, {0.9f, 0.9f}), {0.9f, 0.2f, 0.2f, 1}, {1, 1, 1, 0.5f}, 1, 0},
      {"softer", Affine2D::TRS({2, -1}, -20, {0.9f, 0.9f}), {0.9f, 0.2f, 0.2f, 1}, {1, 1, 1, 0.5f}, 2, 0},
  };
  Tessellator kept, fresh;
  kept.cutLongStrips = fresh.cutLongStrips = false;  // as for our own rasteriser
  fresh.keepArt = false;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.what);
    ShapeList list;
    const Affine2D& bone = look.bone;
    const float k = bone.MeanScale();
    const Vec2 arm[] = {bone.Apply({0, 0}), bone.Apply({0.2f, 0.02f}), bone.Apply({0.35f, -0.05f})};
    list.Polyline(arm, 3, 0.06f * k, look.colour);
    list.origins.push_back({&art[0], 1, bone});
    list.Circle(bone.Apply({0.4f, 0}), 0.04f * k, look.colour, 0.02f * k, {0, 0, 0, 1});
    list.origins.push_back({&art[1], 2, bone});
    kept.featherPixels = fresh.featherPixels = look.feather;
    GeometryBuffer a, b;
    kept.AddShapes(list, view, look.tint, a);
    fresh.AddShapes(list, view, look.tint, b);
    EXPECT_EQ(kept.TakeReusedCount(), look.reused);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.indices, b.indices);
    float worst = 0;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      const SDL_Vertex &u = a.vertices[i], &v = b.vertices[i];
      worst = std::max({worst, std::fabs(u.position.x - v.position.x), std::fabs(u.position.y - v.position.y)});
      EXPECT_TRUE(u.color.r == v.color.r && u.color.g == v.color.g && u.color.b == v.color.b && u.color.a == v.color.a);
    }
    if (look.reused == 0)
      EXPECT_EQ(worst, 0.0f);  // made anew: the very same triangles
    else
      EXPECT_LT(worst, 1e-3f);  // pixels: far below what a pixel's coverage can show
  }
}

TEST(Camera, WorldAndScreenConversionsAgreeAndFlipY) {
  Camera2D camera;
  camera.SetViewport(1280, 720);
  camera.halfHeight = 5;
  camera.position = {3, -2};
  EXPECT_FLOAT_EQ(camera.ScreenWidth(), 2 * 5 * 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 72);
  EXPECT_EQ(camera.WorldToScreen({3, -2}), Vec2(640, 360));
  const Vec2 above = camera.WorldToScreen({3, -1});
  EXPECT_FLOAT_EQ(above.y, 360 - 72);
  const Vec2 rightEdge = camera.WorldToScreen({camera.Right(), -2});
  EXPECT_NEAR(rightEdge.x, 1280, 1e-3f);
  const Affine2D m = camera.WorldToScreenTransform();
  for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 2.25f}, Vec2{10, -4.773f}}) {
    const Vec2 s = camera.WorldToScreen(p);
    EXPECT_NEAR(m.Apply(p).x, s.x, 1e-3f);
    EXPECT_NEAR(m.Apply(p).y, s.y, 1e-3f);
    const Vec2 back = camera.ScreenToWorld(s);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
