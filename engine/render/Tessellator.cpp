// Tessellation of the vector primitives into feathered triangles.
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr float TWO_PI = 2 * PI;
constexpr int MAX_CIRCLE_SEGMENTS = 96;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(hasNeg && hasPos);
}

}  // namespace

void Tessellator::Begin(const Affine2D& toPixels, GeometryBuffer& out) {
  toPixels_ = toPixels;
  out_ = &out;
  pixelScale_ = toPixels.MeanScale();
  feather_ = pixelScale_ > 0 ? featherPixels / pixelScale_ : 0.0f;
}

void Tessellator::AddShapes(const ShapeList& shapes, const Affine2D& toPixels, Color tint, GeometryBuffer& out) {
  Begin(toPixels, out);
  tint_ = tint;
  if (pixelScale_ <= 0) return;  // scaled to nothing
  const Vec2* pts = shapes.points.data();
  const uint32_t pointTotal = static_cast<uint32_t>(shapes.points.size());
  const bool origins = keepArt && !cutLongStrips && shapes.HasOrigins();
  for (size_t i = 0; i < shapes.shapes.size(); ++i) {
    const VectorShape& s = shapes.shapes[i];
    if (s.firstPoint + s.pointCount > pointTotal) continue;  // a malformed shape draws nothing
    if (origins && shapes.origins[i].art && Turns(s, pts + s.firstPoint))
      AddKept(s, pts + s.firstPoint, shapes.origins[i]);
    else
      AddShape(s, pts + s.firstPoint);
  }
  tint_ = {1, 1, 1, 1};
}

// Whether the shape's triangles turn with it. A disc's (and a dot's) rim starts at the list's
// x axis whatever the art's turn, so turned art would be a differently cut disc: made anew.
bool Tessellator::Turns(const VectorShape& s, const Vec2* p) {
  if (s.kind == ShapeKind::POLYGON) return true;
  if (s.kind != ShapeKind::POLYLINE) return false;
  for (uint32_t i = 1; i < s.pointCount; ++i)
    if ((p[i] - p[0]).LengthSquared() > 1e-12f) return true;
  return false;
}

// A stroke that doubles back on itself (a spike's tip) bends by nearly half a turn, and which
// way round its joint goes is then a matter of rounding, as is a bend at the edge of taking a
// mitre: turned, such art would not be cut as it is kept, so it is made anew every time.
bool Tessellator::Unsteady(const Vec2* p, uint32_t count, bool closed) {
  const auto bend = [](Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 u = b - a, v = c - b;
    return std::fabs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y));
  };
  for (uint32_t i = 0; i < count; ++i) {
    if (!closed && (i == 0 || i + 1 == count)) continue;
    const Vec2 a = p[(i + count - 1) % count], b = p[i], c = p[(i + 1) % count];
    if ((b - a).LengthSquared() <= 1e-12f || (c - b).LengthSquared() <= 1e-12f) return true;
    const float turn = bend(a, b, c);
    if (turn > PI - 0.02f || std::fabs(turn - 2.6f) < 0.02f) return true;
  }
  return false;
}

void Tessellator::AddShape(const VectorShape& s, const Vec2* p) {
  switch (s.kind) {
    case ShapeKind::POLYLINE: AddPolyline(p, s.pointCount, s.thickness, s.color, s.closed); break;
    case ShapeKind::CIRCLE:
      if (s.pointCount >= 1) AddCircle(p[0], s.radius, s.color, s.thickness, s.color2);
      break;
    case ShapeKind::POLYGON: AddPolygon(p, s.pointCount, s.color, s.thickness, s.color2); break;
    case ShapeKind::GRADIENT_QUAD:
      if (s.pointCount >= 2) AddGradient(p[0], p[1], s.color, s.color2);
      break;
  }
}

void Tessellator::AddKept(const VectorShape& s, const Vec2* p, const ShapeOrigin& origin) {
  // The art's triangles depend on its colours, on how many pixels one of its units covers
  // (soft edges, arc detail) and on whether it is mirrored (which side of a stroke comes
  // first); where it stands and how it is turned only moves them.
  const Affine2D artToPixels = toPixels_ * origin.toList;
  const float scale = artToPixels.MeanScale();
  const float det = artToPixels.Determinant();
  const bool mirrored = det < 0;
  uint32_t fill = 0, edge = 0;
  const SDL_Color f = ToSDLColor(Multiply(s.color, tint_)), e = ToSDLColor(Multiply(s.color2, tint_));
  std::memcpy(&fill, &f, sizeof fill);
  std::memcpy(&edge, &e, sizeof edge);
  if (!(scale > 0) || !std::isfinite(det)) {
    AddShape(s, p);
    return;
  }
  if (kept_.empty()) kept_.resize(KEPT_SLOTS);
  // Sizes a thousandth apart share a slot's hash (they differ by far less than a pixel).
  const uint64_t sizeStep = static_cast<uint64_t>(std::lround(std::log2(scale) * 1024.0f));
  uint64_t h = origin.serial;
  h = (h ^ (h >> 17)) * 0x9E3779B97F4A7C15ull;
  h ^= (uint64_t(fill) * 0xC2B2AE3D27D4EB4Full) ^ (uint64_t(edge) * 0x165667B19E3779F9ull) ^ (sizeStep * 0x27D4EB2F165667C5ull) ^ (mirrored ? 0x5851F42D4C957F2Dull : 0);
  h ^= h >> 29;
  Kept& k = kept_[(h * 0x9E3779B97F4A7C15ull) >> 51];
  const bool same = k.art == origin.art && k.mirrored == mirrored && k.fill == fill && k.edge == edge && k.feather == featherPixels &&
                    k.tolerance == arcTolerancePixels && std::fabs(k.scale - scale) <= 1e-4f * scale;
  if (same && k.unsteady) {
    AddShape(s, p);
    return;
  }
  if (same) {
    const size_t base = out_->vertices.size(), firstIndex = out_->indices.size();
    out_->vertices.resize(base + k.vertices.size());
    out_->indices.resize(firstIndex + k.indices.size());
    SDL_Vertex* to = out_->vertices.data() + base;
    for (const SDL_Vertex& v : k.vertices) {
      const Vec2 q = artToPixels.Apply({v.position.x, v.position.y});
      *to++ = SDL_Vertex{{q.x, q.y}, v.color, {0, 0}};
    }
    int* index = out_->indices.data() + firstIndex;
    const int offset = static_cast<int>(base);
    for (int i : k.indices) *index++ = offset + i;
    ++reused_;
    return;
  }
  const size_t firstVertex = out_->vertices.size(), firstIndex = out_->indices.size();
  AddShape(s, p);
  // Kept in the art's units: the inverse of where they were just put.
  Affine2D back;
  back.a = artToPixels.d / det;
  back.b = -artToPixels.b / det;
  back.c = -artToPixels.c / det;
  back.d = artToPixels.a / det;
  back.tx = (artToPixels.c * artToPixels.ty - artToPixels.d * artToPixels.tx) / det;
  back.ty = (artToPixels.b * artToPixels.tx - artToPixels.a * artToPixels.ty) / det;
  k.art = origin.art;
  k.mirrored = mirrored;
  k.unsteady = Unsteady(p, s.pointCount, s.kind == ShapeKind::POLYGON || s.closed);
  k.fill = fill;
  k.edge = edge;
  k.scale = scale;
  k.feather = featherPixels;
  k.tolerance = arcTolerancePixels;
  k.vertices.clear();
  for (size_t i = firstVertex; i < out_->vertices.size(); ++i) {
    SDL_Vertex v = out_->vertices[i];
    const Vec2 q = back.Apply({v.position.x, v.position.y});
    v.position = {q.x, q.y};
    k.vertices.push_back(v);
  }
  k.indices.clear();
  for (size_t i = firstIndex; i < out_->indices.size(); ++i)
    k.indices.push_back(out_->indices[i] - static_cast<int>(firstVertex));
}

int Tessellator::Vertex(Vec2 local, SDL_Color color) {
  const Vec2 p = toPixels_.Apply(local);
  out_->vertices.push_back(SDL_Vertex{{p.x, p.y}, color, {0, 0}});
  return static_cast<int>(out_->vertices.size() - 1);
}

void Tessellator::Triangle(int a, int b, int c) {
  out_->indices.push_back(a);
  out_->indices.push_back(b);
  out_->indices.push_back(c);
}

int Tessellator::ArcSegments(float radius, float sweep) const {
  const float rp = radius * pixelScale_ + featherPixels * 0.5f;
  float step = PI / 2;
  if (rp > arcTolerancePixels) step = 2 * std::acos(std::max(-1.0f, 1 - arcTolerancePixels / rp));
  step = Clamp(step, TWO_PI / MAX_CIRCLE_SEGMENTS, PI / 2);
  return std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step - 1e-4f)));
}

const Tessellator::ArcSteps& Tessellator::Steps(float radius, float sweep) {
  const float pixelRadius = radius * pixelScale_ + featherPixels * 0.5f;
  uint32_t r = 0, w = 0;
  std::memcpy(&r, &pixelRadius, sizeof r);
  std::memcpy(&w, &sweep, sizeof w);
  ArcSteps& s = arcSteps_[((r * 2654435761u) ^ (w * 40503u)) >> 24];
  if (s.pixelRadius != pixelRadius || s.sweep != sweep || s.tolerance != arcTolerancePixels) {
    s.pixelRadius = pixelRadius;
    s.sweep = sweep;
    s.tolerance = arcTolerancePixels;
    s.n = ArcSegments(radius, sweep);
    const float step = sweep / s.n;
    s.cs = std::cos(step);
    s.sn = std::sin(step);
  }
  return s;
}

void Tessellator::Arc(Vec2 centre, float radius, Vec2 startDir, float sweep, SDL_Color color, const Vec2* endDir) {
  const ArcSteps& steps = Steps(radius, sweep);
  const int n = steps.n;
  const float cs = steps.cs, sn = steps.sn;
  SDL_Color clear = color;
  clear.a = 0;
  const bool filled = radius > 0;
  const bool soft = feather_ > 0 && pass_ != Pass::SOLID;
  const bool solid = filled && pass_ != Pass::SOFT;
  const bool fullDisc = std::fabs(sweep) >= TWO_PI - 1e-4f;
  const bool strip = solid && fullDisc && n >= 4;
  // Rim (and feather) vertices first; triangles after, solid ones before the soft ones, so
  // runs of opaque triangles stay together.
  const int c = (!filled || (solid && !strip)) ? Vertex(centre, color) : -1;
  const int rim0 = static_cast<int>(out_->vertices.size());
  // The first and last rim points use the exact directions of the neighbouring strips, so
  // shared edges match bit for bit and no pixel is missed or blended twice along them.
  Vec2 dir = startDir;
  const int rimCount = fullDisc ? n : n + 1;
  for (int k = 0; k < rimCount; ++k) {
    if (k == n && endDir) dir = *endDir;
    if (filled) Vertex(centre + dir * radius, color);
    if (soft) Vertex(centre + dir * (radius + feather_), clear);
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
  }
  const int stride = (filled ? 1 : 0) + (soft ? 1 : 0);
  const auto rim = [&](int k) { return filled ? rim0 + (k % rimCount) * stride : c; };
  const auto out = [&](int k) { return rim0 + (k % rimCount) * stride + (filled ? 1 : 0); };
  if (solid) {
    if (strip) {
      // A zig-zag strip across the disc: wide flat triangles, whose bounding boxes (what the
      // software rasteriser walks) are close to their area, unlike the thin wedges of a fan.
      int a = 0, b = 1, lo = 2, hi = n - 1;
      bool fromHigh = true;
      while (lo <= hi) {
        const int next = fromHigh ? hi-- : lo++;
        Triangle(rim(a), rim(b), rim(next));
        a = b;
        b = next;
        fromHigh = !fromHigh;
      }
    } else {
      for (int k = 0; k < n; ++k) Triangle(c, rim(k), rim(k + 1));
    }
  }
  if (soft) {
    for (int k = 0; k < n; ++k) {
      if (filled) Triangle(rim(k), rim(k + 1), out(k + 1));
      Triangle(rim(k), out(k + 1), out(k));
    }
  }
}

void Tessellator::Ring(Vec2 centre, float inner, float outer, SDL_Color color) {
  const ArcSteps& steps = Steps(outer, TWO_PI);
  const int n = steps.n;
  const float cs = steps.cs, sn = steps.sn;
  SDL_Color clear = color;
  clear.a = 0;
  const bool soft = feather_ > 0;
  const int stride = soft ? 3 : 2;
  const int first = static_cast<int>(out_->vertices.size());
  Vec2 dir{1, 0};
  for (int k = 0; k < n; ++k) {
    Vertex(centre + dir * inner, color);
    Vertex(centre + dir * outer, color);
    if (soft) Vertex(centre + dir * (outer + feather_), clear);
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
  }
  const auto at = [&](int k, int which) { return first + (k % n) * stride + which; };
  for (int k = 0; k < n; ++k) {  // solid band first, then the soft rim
    Triangle(at(k, 0), at(k, 1), at(k + 1, 1));
    Triangle(at(k, 0), at(k + 1, 1), at(k + 1, 0));
  }
  if (soft)
    for (int k = 0; k < n; ++k) {
      Triangle(at(k, 1), at(k + 1, 2), at(k + 1, 1));
      Triangle(at(k, 1), at(k, 2), at(k + 1, 2));
    }
}

void Tessellator::Stroke(const Vec2* points, uint32_t count, float h, SDL_Color color, bool closed) {
  clean_.clear();
  for (uint32_t i = 0; i < count; ++i)
    if (clean_.empty() || (points[i] - clean_.back()).LengthSquared() > 1e-12f) clean_.push_back(points[i]);
  if (closed && clean_.size() > 1 && (clean_.front() - clean_.back()).LengthSquared() <= 1e-12f) clean_.pop_back();
  const size_t m = clean_.size();
  if (m == 0) return;
  if (m == 1) {  // a dot: the round caps of a segment of no length
    Arc(clean_[0], h, {1, 0}, TWO_PI, color);
    return;
  }
  if (m == 2) closed = false;
  closedStroke_ = closed;
  MeasureJoints();
  SDL_Color clear = color;
  clear.a = 0;
  const size_t segments = closed ? m : m - 1;
  const bool soft = feather_ > 0;
  // Two passes: the solid body of the whole stroke, then its soft edges, so the software
  // renderer draws long runs of opaque triangles without blending.
  for (int pass = 0; pass < (soft ? 2 : 1); ++pass) {
    pass_ = pass == 0 ? Pass::SOLID : Pass::SOFT;
    for (size_t s = 0; s < segments; ++s) {
      const Vec2 a = clean_[s], b = clean_[(s + 1) % m];
      const Vec2 n = Perp((b - a).Normalized());
      int bodyPieces = 1, featherPieces = 1;
      Pieces(b - a, h, bodyPieces, featherPieces);
      if (pass == 0 && h > 0) {
        // Inner sides of bends end at the shared mitre point, so a translucent stroke does
        // not darken where its segments would overlap.
        Vec2 aL = a + n * h, aR = a - n * h, bL = b + n * h, bR = b - n * h;
        MitreEnd(s, true, h, aL, aR);
        MitreEnd(s, false, h, bL, bR);
        Quad(aL, aR, bL, bR, color, color, bodyPieces);
      }
      if (pass == 1) {
        // The soft rims are mitred on the inner side of bends too, or they would lie over
        // the neighbouring segment's body.
        const float ho = h + feather_;
        Vec2 aLi = a + n * h, aRi = a - n * h, bLi = b + n * h, bRi = b - n * h;
        Vec2 aLo = a + n * ho, aRo = a - n * ho, bLo = b + n * ho, bRo = b - n * ho;
        MitreEnd(s, true, h, aLi, aRi);
        MitreEnd(s, false, h, bLi, bRi);
        MitreEnd(s, true, ho, aLo, aRo);
        MitreEnd(s, false, ho, bLo, bRo);
        Quad(aLo, aLi, bLo, bLi, clear, color, featherPieces);
        Quad(aRi, aRo, bRi, bRo, color, clear, featherPieces);
      }
    }
    if (pass == 0 && h <= 0) continue;  // nothing solid at the joints of a bare feather
    // Round joints: a wedge on the outer side of every bend closes the gap between segments.
    const size_t firstJoint = closed ? 0 : 1, endJoint = closed ? m : m - 1;
    for (size_t i = firstJoint; i < endJoint; ++i) {
      const Vec2 p = clean_[i];
      const Vec2 dPrev = joints_[i].dPrev, dNext = joints_[i].dNext;
      const float turn = joints_[i].turn;
      if (std::fabs(turn) < 1e-3f) continue;
      const Vec2 start = turn > 0 ? -Perp(dPrev) : Perp(dPrev);
      const Vec2 end = turn > 0 ? -Perp(dNext) : Perp(dNext);
      Arc(p, h, start, turn, color, &end);
      Vec2 mitre;
      if (pass == 0 && MitrePoint(i, h, mitre)) {
        // The mitred quads stop at the lines from the mitre point to the outer corners;
        // the two triangles around the joint centre close the bend.
        const int c = Vertex(p, color), mi = Vertex(mitre, color);
        Triangle(mi, Vertex(p + start * h, color), c);
        Triangle(mi, c, Vertex(p + end * h, color));
      }
    }
    if (!closed) {  // round caps: half discs beyond both ends
      const Vec2 n0 = Perp((clean_[1] - clean_[0]).Normalized());
      const Vec2 e0 = -n0;
      Arc(clean_[0], h, n0, PI, color, &e0);
      const Vec2 n1 = -Perp((clean_[m - 1] - clean_[m - 2]).Normalized());
      const Vec2 e1 = -n1;
      Arc(clean_[m - 1], h, n1, PI, color, &e1);
    }
  }
  pass_ = Pass::BOTH;
}

// SDL's software rasteriser tests every pixel of a triangle's bounding box, so a long
// diagonal strip costs far more than its area: cut such strips into short pieces.
void Tessellator::Pieces(Vec2 segment, float halfWidth, int& bodyPieces, int& featherPieces) const {
  const Vec2 d = toPixels_.ApplyVector(segment);
  const float length = d.Length();
  bodyPieces = featherPieces = 1;
  if (!cutLongStrips || length < 1e-3f) return;
  const float slant = std::min(std::fabs(d.x), std::fabs(d.y)) / length;
  if (slant < 0.15f) return;  // nearly axis-aligned: the box is about the area
  const float width = 2 * halfWidth * pixelScale_;
  bodyPieces = std::clamp(static_cast<int>(std::ceil(length / std::max(2 * width, 12.0f))), 1, 32);
  featherPieces = std::clamp(static_cast<int>(std::ceil(length / 10.0f)), 1, 64);
}

// A strip along a -> b between the offsets `left` and `right`, cut into `pieces` quads.
// The inner mitre point of joint `joint` for half-width h, when the bend is gentle enough
// for it to stay within both segments.
void Tessellator::MeasureJoints() {
  const size_t m = clean_.size();
  joints_.resize(m);
  for (size_t i = 0; i < m; ++i) {
    if (!closedStroke_ && (i == 0 || i == m - 1)) continue;  // an open stroke's ends do not bend
    Joint& j = joints_[i];
    const Vec2 p = clean_[i];
    const Vec2 prev = clean_[(i + m - 1) % m], next = clean_[(i + 1) % m];
    j.dPrev = (p - prev).Normalized();
    j.dNext = (next - p).Normalized();
    j.turn = std::atan2(Cross(j.dPrev, j.dNext), Dot(j.dPrev, j.dNext));
    if (std::fabs(j.turn) < 1e-3f || std::fabs(j.turn) > 2.6f) continue;  // no mitre asked of it
    j.tanHalf = std::tan(std::fabs(j.turn) * 0.5f);
    j.cosHalf = std::cos(j.turn * 0.5f);
    j.lengthPrev = (p - prev).Length();
    j.lengthNext = (next - p).Length();
    j.bisector = (Perp(j.dPrev) + Perp(j.dNext)).Normalized();
  }
}

bool Tessellator::MitrePoint(size_t joint, float h, Vec2& mitre) const {
  const size_t m = clean_.size();
  if (!closedStroke_ && (joint == 0 || joint == m - 1)) return false;
  const Joint& j = joints_[joint];
  if (std::fabs(j.turn) < 1e-3f || std::fabs(j.turn) > 2.6f) return false;
  const float along = h * j.tanHalf;  // how far the mitre reaches back
  if (along > j.lengthPrev || along > j.lengthNext) return false;
  const float reach = h / j.cosHalf;
  // A left turn has its inner side on the left.
  const Vec2 p = clean_[joint];
  mitre = j.turn > 0 ? p + j.bisector * reach : p - j.bisector * reach;
  return true;
}

void Tessellator::MitreEnd(size_t s, bool atStart, float h, Vec2& left, Vec2& right) const {
  const size_t joint = atStart ? s : (s + 1) % clean_.size();
  Vec2 mitre;
  if (!MitrePoint(joint, h, mitre)) return;
  const Vec2 p = clean_[joint];
  if (Cross(clean_[(joint + 1) % clean_.size()] - p, p - clean_[(joint + clean_.size() - 1) % clean_.size()]) < 0)
    left = mitre;
  else
    right = mitre;
}

void Tessellator::Quad(Vec2 aL, Vec2 aR, Vec2 bL, Vec2 bR, SDL_Color leftColor, SDL_Color rightColor, int pieces) {
  int pl = Vertex(aL, leftColor), pr = Vertex(aR, rightColor);
  for (int k = 1; k <= pieces; ++k) {
    const float t = float(k) / float(pieces);
    const int l = Vertex(k == pieces ? bL : aL + (bL - aL) * t, leftColor);
    const int r = Vertex(k == pieces ? bR : aR + (bR - aR) * t, rightColor);
    Triangle(pl, l, r);
    Triangle(pl, r, pr);
    pl = l;
    pr = r;
  }
}

void Tessellator::AddPolyline(const Vec2* points, uint32_t count, float width, Color color, bool closed) {
  const SDL_Color c = ToSDLColor(Multiply(color, tint_));
  if (c.a == 0 || count == 0 || width <= 0) return;
  Stroke(points, count, width * 0.5f, c, closed);
}

void Tessellator::AddCircle(Vec2 centre, float radius, Color fill, float outline, Color outlineColor) {
  if (radius <= 0) return;
  const SDL_Color f = ToSDLColor(Multiply(fill, tint_));
  const SDL_Color o = ToSDLColor(Multiply(outlineColor, tint_));
  if (outline > 0 && o.a > 0) {
    const float inner = std::max(0.0f, radius - outline);
    if (inner > 0 && f.a > 0) {
      const float keep = feather_;
      feather_ = 0;  // the outline covers the fill's edge
      Arc(centre, inner, {1, 0}, TWO_PI, f);
      feather_ = keep;
    }
    if (inner > 0)
      Ring(centre, inner, radius, o);
    else
      Arc(centre, radius, {1, 0}, TWO_PI, o);
    return;
  }
  if (f.a > 0) Arc(centre, radius, {1, 0}, TWO_PI, f);
}

void Tessellator::AddPolygon(const Vec2* points, uint32_t count, Color fill, float outline, Color outlineColor) {
  if (count < 3) return;
  const SDL_Color f = ToSDLColor(Multiply(fill, tint_));
  const SDL_Color o = ToSDLColor(Multiply(outlineColor, tint_));
  if (f.a > 0) {
    Triangulate(points, count, triangles_, scratch_);
    const int base = static_cast<int>(out_->vertices.size());
    for (uint32_t i = 0; i < count; ++i) Vertex(points[i], f);
    for (int idx : triangles_) out_->indices.push_back(base + idx);
  }
  if (outline > 0 && o.a > 0)
    Stroke(points, count, outline * 0.5f, o, true);
  else if (f.a > 0 && feather_ > 0)
    Stroke(points, count, 0, f, true);
}

void Tessellator::AddGradient(Vec2 min, Vec2 max, Color top, Color bottom) {
  const SDL_Color t = ToSDLColor(Multiply(top, tint_)), b = ToSDLColor(Multiply(bottom, tint_));
  if (t.a == 0 && b.a == 0) return;
  const int v0 = Vertex({min.x, max.y}, t), v1 = Vertex({max.x, max.y}, t);
  const int v2 = Vertex({max.x, min.y}, b), v3 = Vertex({min.x, min.y}, b);
  Triangle(v0, v1, v2);
  Triangle(v0, v2, v3);
}

void Tessellator::Triangulate(const Vec2* points, uint32_t count, std::vector<int>& indices, std::vector<int>& v) {
  indices.clear();
  if (count < 3) return;
  float area = 0;
  for (uint32_t i = 0; i < count; ++i) area += Cross(points[i], points[(i + 1) % count]);
  const float winding = area >= 0 ? 1.0f : -1.0f;
  v.resize(count);
  for (uint32_t i = 0; i < count; ++i) v[i] = static_cast<int>(i);
  size_t i = 0, sinceEar = 0;
  while (v.size() > 3) {
    const size_t n = v.size();
    const int ip = v[(i + n - 1) % n], ic = v[i % n], in = v[(i + 1) % n];
    const Vec2 a = points[ip], b = points[ic], c = points[in];
    bool ear = Cross(b - a, c - b) * winding > 0;
    for (size_t k = 0; ear && k < n; ++k) {
      const int q = v[k];
      if (q == ip || q == ic || q == in) continue;
      const Vec2 p = points[q];
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      indices.push_back(ip);
      indices.push_back(ic);
      indices.push_back(in);
      v.erase(v.begin() + static_cast<long>(i % n));
      if (i >= v.size()) i = 0;
      sinceEar = 0;
    } else {
      i = (i + 1) % n;
      if (++sinceEar > n) break;  // not a simple polygon: fan what is left
    }
  }
  for (size_t k = 1; k + 1 < v.size(); ++k) {
    indices.push_back(v[0]);
    indices.push_back(v[k]);
    indices.push_back(v[k + 1]);
  }
}

}  // namespace engine
