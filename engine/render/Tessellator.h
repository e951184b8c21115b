// Turns vector shapes into triangles: thick polylines with round caps and round joints,
// circles with outlines, polygons of any shape (ear clipping) and vertical gradients.
// SDL's software renderer has no anti-aliasing, so every edge gets a thin strip that fades
// to transparent (a "feather") about a pixel wide.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Geometry.h"
#include "engine/render/VectorShape.h"

namespace engine {

class Tessellator {
 public:
  // Width of the soft edge in pixels; 0 gives hard edges (and fewer triangles).
  float featherPixels = 1.0f;
  // Largest distance in pixels between a true arc and its chords.
  float arcTolerancePixels = 0.3f;
  // Long slanted strips are cut into short pieces for rasterisers that walk each triangle's
  // bounding box; a scanline filler pays per triangle instead, so it wants them whole.
  bool cutLongStrips = true;
  // Lay rigid art down from kept triangles (see AddShapes); off, every shape is tessellated.
  bool keepArt = true;

  // Appends every shape of `shapes`, in list order, transformed by `toPixels` (local units
  // to target pixels), every colour multiplied by `tint`. A shape whose origin names its art
  // is laid down from the triangles kept for that art at that size on screen and in those
  // colours, moved into place, when there are such (and they are kept now when not): only
  // while long strips stay whole, as they do for our own rasteriser.
  void AddShapes(const ShapeList& shapes, const Affine2D& toPixels, Color tint, GeometryBuffer& out);
  // Shapes laid down from kept triangles since the count was last read (and cleared).
  size_t TakeReusedCount() { const size_t n = reused_; reused_ = 0; return n; }

  // The primitives, in local units.
  void AddPolyline(const Vec2* points, uint32_t count, float width, Color color, bool closed);
  void AddCircle(Vec2 centre, float radius, Color fill, float outline, Color outlineColor);
  void AddPolygon(const Vec2* points, uint32_t count, Color fill, float outline, Color outlineColor);
  void AddGradient(Vec2 min, Vec2 max, Color top, Color bottom);

  // Sets the transform and buffer used by the primitives above.
  void Begin(const Affine2D& toPixels, GeometryBuffer& out);

  // Triangulates a simple polygon (either winding) into `indices` (into `points`).
  static void Triangulate(const Vec2* points, uint32_t count, std::vector<int>& indices, std::vector<int>& scratch);

 private:
  int Vertex(Vec2 local, SDL_Color color);
  void Triangle(int a, int b, int c);
  // A filled arc (pie) around `centre` from the unit direction `startDir` sweeping `sweep`
  // radians (ending exactly at *endDir when given), with a feather ring outside `radius`.
  void Arc(Vec2 centre, float radius, Vec2 startDir, float sweep, SDL_Color color, const Vec2* endDir = nullptr);
  void Ring(Vec2 centre, float inner, float outer, SDL_Color color);
  int ArcSegments(float radius, float sweep) const;
  // An arc's segment count and the rotation of one segment. Figures repeat the same few radii
  // and sweeps (caps, joints, heads) thousands of times a frame, so the answers are kept.
  struct ArcSteps {
    float pixelRadius = -1, sweep = 0, tolerance = 0;
    int n = 1;
    float cs = 1, sn = 0;
  };
  const ArcSteps& Steps(float radius, float sweep);
  std::array<ArcSteps, 256> arcSteps_{};
  void Stroke(const Vec2* points, uint32_t count, float halfWidth, SDL_Color color, bool closed);
  void Pieces(Vec2 segment, float halfWidth, int& bodyPieces, int& featherPieces) const;
  bool MitrePoint(size_t joint, float h, Vec2& mitre) const;
  void MitreEnd(size_t segment, bool atStart, float h, Vec2& left, Vec2& right) const;
  // A strip from edge aL-bL to edge aR-bR, cut into `pieces` along its length.
  void Quad(Vec2 aL, Vec2 aR, Vec2 bL, Vec2 bR, SDL_Color leftColor, SDL_Color rightColor, int pieces);

  enum class Pass : uint8_t { BOTH, SOLID, SOFT };
  Pass pass_ = Pass::BOTH;  // which triangles of an arc to emit
  bool closedStroke_ = false;
  Affine2D toPixels_;
  GeometryBuffer* out_ = nullptr;
  float feather_ = 0;      // feather width in local units
  float pixelScale_ = 1;   // pixels per local unit
  Color tint_{1, 1, 1, 1};
  std::vector<Vec2> clean_;   // de-duplicated polyline points
  // The bend at each point of the stroke being built, worked out once: every segment's body
  // and soft rims ask for the mitres of both its ends.
  struct Joint {
    Vec2 dPrev, dNext, bisector;
    float turn = 0, tanHalf = 0, cosHalf = 1, lengthPrev = 0, lengthNext = 0;
  };
  std::vector<Joint> joints_;
  void MeasureJoints();
  std::vector<int> scratch_;  // ear clipping
  std::vector<int> triangles_;

  void AddShape(const VectorShape& s, const Vec2* p);
  static bool Turns(const VectorShape& s, const Vec2* p);
  static bool Unsteady(const Vec2* p, uint32_t count, bool closed);
  // Lays the shape down from its art's kept triangles, or tessellates it and keeps them.
  void AddKept(const VectorShape& s, const Vec2* p, const ShapeOrigin& origin);
  // Triangles of one art at one size on screen, in the art's own units, with their colours.
  struct Kept {
    const void* art = nullptr;
    bool mirrored = false;
    bool unsteady = false;  // made anew every time (see Unsteady)
    uint32_t fill = 0, edge = 0;
    float scale = 0, feather = 0, tolerance = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  // A crowd repeats a few dozen pieces of art at a few sizes; one slot per hash, the newest
  // art in it wins. Made at the first use.
  static constexpr size_t KEPT_SLOTS = 8192;
  std::vector<Kept> kept_;
  size_t reused_ = 0;
};

}  // namespace engine
