// Fill regions and convex clipping of vector shapes.
#include "engine/ui/FillClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Works out the filled part of a rectangle and clips shapes to convex regions. FillRegions turns a
// fill method and amount into convex polygons, and Clip cuts each shape by each region, appending
// the pieces to the output list; RadialPolygon gives a radial fill as a single outline instead.
// ClipPolygon and ClipSegment both keep what lies left of every clip edge, so regions must be
// convex and wound to give a positive Area. Scratch vectors are thread-local and keep their
// storage between calls.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The cross product is positive to the left of the line from a to b. The small tolerance keeps
// points on the edge from being lost to rounding.
bool Inside(Vec2 p, Vec2 a, Vec2 b) { return Cross(b - a, p - a) >= -1e-6f; }

Vec2 Intersect(Vec2 p, Vec2 q, Vec2 a, Vec2 b) {
  const Vec2 r = q - p, s = b - a;
  const float d = Cross(r, s);
  if (std::fabs(d) < 1e-12f) return p;
  // From (0,0) to (4,0) against the line through (1,-1) and (1,1), d is 8 and the numerator 2, so
  // t is 0.25 and the crossing (1,0).
  const float t = Cross(a - p, s) / d;
  return p + r * t;
}

// Fills `out` with the rectangle's corners, reusing its storage.
void SetRectPolygon(std::vector<Vec2>& out, const UiRect& r) {
  out.resize(4);
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.width, r.y};
  out[2] = {r.x + r.width, r.y + r.height};
  out[3] = {r.x, r.y + r.height};
}

// One more region in `regions`, reusing the storage of regions dropped earlier.
std::vector<Vec2>& AddRegion(std::vector<std::vector<Vec2>>& regions, size_t& used) {
  // A reused slot still holds its old points, so the caller must overwrite it. The reference lasts
  // only until the next call, which may grow the list.
  if (used == regions.size()) regions.emplace_back();
  return regions[used++];
}

bool IsAxisRect(const std::vector<Vec2>& p, UiRect& out) {
  if (p.size() != 4) return false;
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto v : p) {
    x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
  }
  // Every corner must lie on both a vertical and a horizontal side of the bounding box. A diamond
  // fails, since its top point touches neither vertical side.
  for (auto v : p) {
    bool onX = std::fabs(v.x - x0) < 1e-5f || std::fabs(v.x - x1) < 1e-5f;
    bool onY = std::fabs(v.y - y0) < 1e-5f || std::fabs(v.y - y1) < 1e-5f;
    if (!onX || !onY) return false;
  }
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

constexpr int CIRCLE_SEGMENTS = 40;

}  // namespace

float FillClipper::Area(const std::vector<Vec2>& p) {
  float a = 0;
  // Half the sum of the edge cross products: the unit square from (0,0) gives (0 + 1 + 1 + 0) / 2
  // = 1, and the reverse order gives -1.
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

void FillClipper::FillRegions(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                              std::vector<std::vector<Vec2>>& regions) {
  // The region lists keep their storage from frame to frame: a bar refilled every frame
  // allocates nothing.
  size_t used = 0;
  amount = Clamp01(amount);
  if (amount <= 0 || rect.width <= 0 || rect.height <= 0) {
    regions.resize(0);
    return;
  }
  if (amount >= 1) {
    SetRectPolygon(AddRegion(regions, used), rect);
    regions.resize(used);
    return;
  }
  switch (method) {
    case FillMethod::HORIZONTAL: {
      const float w = rect.width * amount;
      // At width 200 and amount 0.25 the filled part is 50 wide, starting at x, or at x + 150 when
      // it grows from the right.
      const float x = origin == FillOrigin::RIGHT ? rect.x + rect.width - w : rect.x;
      SetRectPolygon(AddRegion(regions, used), {x, rect.y, w, rect.height});
      break;
    }
    case FillMethod::VERTICAL: {
      const float h = rect.height * amount;
      const float y = origin == FillOrigin::TOP ? rect.y + rect.height - h : rect.y;
      SetRectPolygon(AddRegion(regions, used), {rect.x, y, rect.width, h});
      break;
    }
    case FillMethod::RADIAL_360: {
      static const float START[4] = {-90, 0, 90, 180};
      // The clamp keeps an origin outside 0 to 3 from reading past the table.
      const float start = START[std::clamp(origin, 0, 3)] * DEG2RAD;
      const float sweep = 2 * PI * amount * (clockwise ? -1.0f : 1.0f);
      const Vec2 c = rect.centre();
      // A wedge's far side is a chord, and for a quarter turn it comes as near as 0.71 of the
      // radius, or 1.41 times the longer side. Corners lie at most 0.71 of that side from the
      // centre, so none is cut off.
      const float radius = 2 * std::max(rect.width, rect.height);  // beyond every corner
      static thread_local std::vector<Vec2> box, wedge, piece;
      SetRectPolygon(box, rect);
      // Wedges of at most a quarter turn are convex, so each one clips the box to a convex piece.
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (PI / 2) - 1e-4f)));
      // An amount of 0.6 sweeps 216 degrees, which makes three wedges of 72.
      for (int i = 0; i < pieces; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / pieces;
        float a1 = start + sweep * static_cast<float>(i + 1) / pieces;
        // A clockwise sweep has its angles falling; swapping them restores the winding ClipPolygon
        // needs to keep the wedge's inside.
        if (a1 < a0) std::swap(a0, a1);
        wedge.resize(3);
        wedge[0] = c;
        wedge[1] = c + Vec2(std::cos(a0), std::sin(a0)) * radius;
        wedge[2] = c + Vec2(std::cos(a1), std::sin(a1)) * radius;
        ClipPolygon(box, wedge, piece);
        if (piece.size() >= 3) AddRegion(regions, used) = piece;
      }
      break;
    }
  }
  regions.resize(used);
}

// The outline runs from the centre to the start of the sweep, through the corners passed, to its
// end. Beyond half a turn it is concave, so it cannot serve as a clip region, and a clockwise
// sweep lists its points clockwise.
void FillClipper::RadialPolygon(const UiRect& rect, int origin, bool clockwise, float amount, std::vector<Vec2>& out) {
  out.clear();
  amount = Clamp01(amount);
  if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return;
  if (amount >= 1) {
    SetRectPolygon(out, rect);
    return;
  }
  static const float START[4] = {-90, 0, 90, 180};
  const float start = START[std::clamp(origin, 0, 3)] * DEG2RAD;
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 2 * PI * amount;
  const Vec2 c = rect.centre();
  const Vec2 half = rect.size() * 0.5f;
  // Where the ray at `a` from the centre leaves the rectangle.
  auto edge = [&](float a) {
    const Vec2 d{std::cos(a), std::sin(a)};
    // Distance along the ray to a vertical side, then to a horizontal one; the nearer is where it
    // leaves. A ray parallel to a side gets a huge distance, so the other one wins.
    const float tx = std::fabs(d.x) > 1e-9f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-9f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  // The corners passed on the way, in sweep order: their angle measured along the sweep.
  static thread_local std::vector<std::pair<float, Vec2>> corners;
  static thread_local std::vector<Vec2> box;
  corners.clear();
  SetRectPolygon(box, rect);
  for (const Vec2 k : box) {
    float a = std::atan2(k.y - c.y, k.x - c.x);
    // Adding two full turns keeps fmod's input positive. From a start of -90 degrees, a corner at
    // 45 lies 135 along a counter-clockwise sweep and 225 along a clockwise one.
    float along = std::fmod((a - start) * dir + 4 * PI, 2 * PI);
    // Corners at either end of the sweep are left out because edge() already adds those points.
    if (along > 1e-6f && along < sweep - 1e-6f) corners.emplace_back(along, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.push_back(c);
  out.push_back(edge(start));
  for (const auto& k : corners) out.push_back(k.second);
  out.push_back(edge(start + dir * sweep));
}

// Clips by one edge at a time, each pass taking the previous result as its input. `clip` must not
// be the same vector as `out`, which is rewritten while `clip` is still being read.
void FillClipper::ClipPolygon(const std::vector<Vec2>& subject, const std::vector<Vec2>& clip, std::vector<Vec2>& out) {
  out = subject;
  static thread_local std::vector<Vec2> input;  // reused: clipping runs every frame
  for (size_t i = 0, n = clip.size(); i < n && !out.empty(); ++i) {
    const Vec2 a = clip[i], b = clip[(i + 1) % n];
    input.swap(out);
    out.clear();
    for (size_t j = 0, m = input.size(); j < m; ++j) {
      const Vec2 p = input[j], q = input[(j + 1) % m];
      const bool pin = Inside(p, a, b), qin = Inside(q, a, b);
      if (pin) out.push_back(p);
      // An edge going out adds p and the crossing; one coming in adds only the crossing, as q is
      // added on its own turn.
      if (pin != qin) out.push_back(Intersect(p, q, a, b));
    }
  }
}

bool FillClipper::ClipSegment(Vec2& a, Vec2& b, const std::vector<Vec2>& clip) {
  float t0 = 0, t1 = 1;
  const Vec2 d = b - a;
  for (size_t i = 0, n = clip.size(); i < n; ++i) {
    const Vec2 e0 = clip[i], e1 = clip[(i + 1) % n];
    const Vec2 edge = e1 - e0;
    // Inside is Cross(edge, p - e0) >= 0: f(t) = num + t * den.
    const float num = Cross(edge, a - e0);
    const float den = Cross(edge, d);
    // A segment parallel to the edge is either wholly outside or not limited by it.
    if (std::fabs(den) < 1e-12f) {
      if (num < 0) return false;
      continue;
    }
    const float t = -num / den;
    // A positive den means the segment is entering, so t0 rises; otherwise it is leaving and t1
    // falls. From x = -1 to 3 against a region spanning 0 to 2, t0 is 0.25 and t1 0.75.
    if (den > 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Vec2 start = a;
  a = start + d * t0;
  b = start + d * t1;
  return true;
}

void FillClipper::Clip(const ShapeList& in, const std::vector<std::vector<Vec2>>& regions, ShapeList& out) {
  static thread_local std::vector<Vec2> subject, piece;  // reused: clipping runs every frame
  for (const auto& s : in.shapes) {
    const Vec2* pts = in.points.data() + s.firstPoint;
    switch (s.kind) {
      case ShapeKind::CIRCLE:
      case ShapeKind::POLYGON: {
        subject.clear();
        if (s.kind == ShapeKind::CIRCLE) {
          // The circle becomes a polygon with a point every 9 degrees, its sides at most about 0.3
          // percent of the radius inside the true curve.
          for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
            const float a = 2 * PI * static_cast<float>(i) / CIRCLE_SEGMENTS;
            subject.push_back(pts[0] + Vec2(std::cos(a), std::sin(a)) * s.radius);
          }
        } else {
          subject.assign(pts, pts + s.pointCount);
        }
        for (const auto& region : regions) {
          ClipPolygon(subject, region, piece);
          if (piece.size() >= 3 && std::fabs(Area(piece)) > 1e-9f)
            out.Polygon(piece.data(), static_cast<uint32_t>(piece.size()), s.color, s.thickness, s.color2);
        }
        break;
      }
      case ShapeKind::GRADIENT_QUAD: {
        const Vec2 mn = pts[0], mx = pts[1];
        for (const auto& region : regions) {
          UiRect r;
          if (IsAxisRect(region, r)) {
            const float x0 = std::max(mn.x, r.x), x1 = std::min(mx.x, r.x + r.width);
            const float y0 = std::max(mn.y, r.y), y1 = std::min(mx.y, r.y + r.height);
            if (x0 >= x1 || y0 >= y1) continue;
            const float h = mx.y - mn.y;
            // The colour is taken at the cut height, so the visible part keeps its shades instead
            // of squeezing in the whole gradient: in a quad from 0 to 100, a cut at 40 is 40
            // percent of the way from color2 to color.
            auto at = [&](float y) { return Color::Lerp(s.color2, s.color, h > 0 ? (y - mn.y) / h : 1.0f); };
            out.Gradient({x0, y0}, {x1, y1}, at(y1), at(y0));
          } else {
            subject = {mn, {mx.x, mn.y}, mx, {mn.x, mx.y}};
            ClipPolygon(subject, region, piece);
            // A piece with slanted cuts gets one flat colour, the mean of the two.
            if (piece.size() >= 3)
              out.Polygon(piece.data(), static_cast<uint32_t>(piece.size()), Color::Lerp(s.color, s.color2, 0.5f));
          }
        }
        break;
      }
      case ShapeKind::POLYLINE: {
        // Five points make five segments when closed and four when open. The zero test keeps the
        // unsigned subtraction from wrapping round.
        const uint32_t segments = s.closed ? s.pointCount : (s.pointCount > 0 ? s.pointCount - 1 : 0);
        for (uint32_t i = 0; i < segments; ++i) {
          for (const auto& region : regions) {
            // Copied afresh for each region, because ClipSegment moves the ends it is given.
            Vec2 a = pts[i], b = pts[(i + 1) % s.pointCount];
            if (ClipSegment(a, b, region) && (b - a).LengthSquared() > 1e-12f) out.Line(a, b, s.thickness, s.color);
          }
        }
        break;
      }
    }
  }
}

}  // namespace engine
