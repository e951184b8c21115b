// Tessellation of the vector primitives into feathered triangles.
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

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
  for (const VectorShape& s : shapes.shapes) {
    if (s.firstPoint + s.pointCount > pointTotal) continue;  // a malformed shape draws nothing
    const Vec2* p = pts + s.firstPoint;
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
  tint_ = {1, 1, 1, 1};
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

void Tessellator::Arc(Vec2 centre, float radius, float a0, float sweep, SDL_Color color) {
  const int n = ArcSegments(radius, sweep);
  const float step = sweep / n;
  const float cs = std::cos(step), sn = std::sin(step);
  Vec2 dir{std::cos(a0), std::sin(a0)};
  SDL_Color clear = color;
  clear.a = 0;
  const bool filled = radius > 0;
  const bool soft = feather_ > 0;
  const int c = Vertex(centre, color);
  int prevRim = filled ? Vertex(centre + dir * radius, color) : c;
  int prevOut = soft ? Vertex(centre + dir * (radius + feather_), clear) : -1;
  for (int k = 1; k <= n; ++k) {
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
    const int rim = filled ? Vertex(centre + dir * radius, color) : c;
    if (filled) Triangle(c, prevRim, rim);
    if (soft) {
      const int out = Vertex(centre + dir * (radius + feather_), clear);
      if (filled) Triangle(prevRim, rim, out);
      Triangle(prevRim, out, prevOut);
      prevOut = out;
    }
    prevRim = rim;
  }
}

void Tessellator::Ring(Vec2 centre, float inner, float outer, SDL_Color color) {
  const int n = ArcSegments(outer, TWO_PI);
  const float step = TWO_PI / n;
  const float cs = std::cos(step), sn = std::sin(step);
  SDL_Color clear = color;
  clear.a = 0;
  const bool soft = feather_ > 0;
  Vec2 dir{1, 0};
  int pIn = Vertex(centre + dir * inner, color), pOut = Vertex(centre + dir * outer, color);
  int pF = soft ? Vertex(centre + dir * (outer + feather_), clear) : -1;
  for (int k = 1; k <= n; ++k) {
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
    const int in = Vertex(centre + dir * inner, color), out = Vertex(centre + dir * outer, color);
    Triangle(pIn, pOut, out);
    Triangle(pIn, out, in);
    if (soft) {
      const int f = Vertex(centre + dir * (outer + feather_), clear);
      Triangle(pOut, f, out);
      Triangle(pOut, pF, f);
      pF = f;
    }
    pIn = in;
    pOut = out;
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
    Arc(clean_[0], h, 0, TWO_PI, color);
    return;
  }
  if (m == 2) closed = false;
  SDL_Color clear = color;
  clear.a = 0;
  const size_t segments = closed ? m : m - 1;
  const bool soft = feather_ > 0;
  for (size_t s = 0; s < segments; ++s) {
    const Vec2 a = clean_[s], b = clean_[(s + 1) % m];
    const Vec2 n = Perp((b - a).Normalized());
    if (h > 0) {
      const int a0 = Vertex(a + n * h, color), b0 = Vertex(b + n * h, color);
      const int b1 = Vertex(b - n * h, color), a1 = Vertex(a - n * h, color);
      Triangle(a0, b0, b1);
      Triangle(a0, b1, a1);
      if (soft) {
        const int ao = Vertex(a + n * (h + feather_), clear), bo = Vertex(b + n * (h + feather_), clear);
        const int bu = Vertex(b - n * (h + feather_), clear), au = Vertex(a - n * (h + feather_), clear);
        Triangle(a0, b0, bo);
        Triangle(a0, bo, ao);
        Triangle(a1, b1, bu);
        Triangle(a1, bu, au);
      }
    } else if (soft) {  // feather only: the soft edge of a polygon without outline
      const int ai = Vertex(a, color), bi = Vertex(b, color);
      const int ao = Vertex(a + n * feather_, clear), bo = Vertex(b + n * feather_, clear);
      const int bu = Vertex(b - n * feather_, clear), au = Vertex(a - n * feather_, clear);
      Triangle(ai, bi, bo);
      Triangle(ai, bo, ao);
      Triangle(ai, bi, bu);
      Triangle(ai, bu, au);
    }
  }
  // Round joints: a wedge on the outer side of every bend closes the gap between segments.
  const size_t firstJoint = closed ? 0 : 1, endJoint = closed ? m : m - 1;
  for (size_t i = firstJoint; i < endJoint; ++i) {
    const Vec2 p = clean_[i];
    const Vec2 dPrev = (p - clean_[(i + m - 1) % m]).Normalized();
    const Vec2 dNext = (clean_[(i + 1) % m] - p).Normalized();
    const float turn = std::atan2(Cross(dPrev, dNext), Dot(dPrev, dNext));
    if (std::fabs(turn) < 1e-3f) continue;
    const Vec2 start = turn > 0 ? -Perp(dPrev) : Perp(dPrev);
    Arc(p, h, std::atan2(start.y, start.x), turn, color);
  }
  if (!closed) {  // round caps: half discs beyond both ends
    const Vec2 n0 = Perp((clean_[1] - clean_[0]).Normalized());
    Arc(clean_[0], h, std::atan2(n0.y, n0.x), PI, color);
    const Vec2 n1 = -Perp((clean_[m - 1] - clean_[m - 2]).Normalized());
    Arc(clean_[m - 1], h, std::atan2(n1.y, n1.x), PI, color);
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
      Arc(centre, inner, 0, TWO_PI, f);
      feather_ = keep;
    }
    if (inner > 0)
      Ring(centre, inner, radius, o);
    else
      Arc(centre, radius, 0, TWO_PI, o);
    return;
  }
  if (f.a > 0) Arc(centre, radius, 0, TWO_PI, f);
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
