// Keeping the pixels of the still leading items from frame to frame.
#include "engine/render/StillLayers.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// FNV-1a over the values themselves (never over padding bytes, which hold anything).
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Float(float f) { Bytes(&f, sizeof f); }
  void U32(uint32_t v) { Bytes(&v, sizeof v); }
  void Colour(const Color& c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
};

bool SameAffine(const Affine2D& l, const Affine2D& r) {
  return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

}  // namespace

bool ItemLook::operator==(const ItemLook& o) const {
  return shapes == o.shapes && content == o.content && SameAffine(toPixels, o.toPixels) && tint == o.tint;
}

uint64_t ContentHash(const ShapeList& shapes) {
  Hasher hash;
  hash.U32(static_cast<uint32_t>(shapes.shapes.size()));
  for (const VectorShape& s : shapes.shapes) {
    hash.U32(static_cast<uint32_t>(s.kind) | (s.closed ? 0x100u : 0u));
    hash.Colour(s.color);
    hash.Colour(s.color2);
    hash.Float(s.thickness);
    hash.Float(s.radius);
    hash.U32(s.firstPoint);
    hash.U32(s.pointCount);
  }
  // Vec2 is two floats without padding.
  hash.U32(static_cast<uint32_t>(shapes.points.size()));
  if (!shapes.points.empty()) hash.Bytes(shapes.points.data(), shapes.points.size() * sizeof(Vec2));
  return hash.h;
}

uint64_t StillLayers::SettingKey(std::initializer_list<float> values) {
  Hasher hash;
  for (float v : values) hash.Float(v);
  return hash.h;
}

size_t StillLayers::Plan(const std::vector<ItemLook>& lead, uint64_t setting) {
  capture_ = 0;
  hit_ = valid_ && setting == setting_ && lead.size() >= kept_.size() && std::equal(kept_.begin(), kept_.end(), lead.begin());
  size_t still = 0;
  if (!hit_) {
    // Only what has not changed since the last frame is worth keeping: a panning camera or a
    // swaying tree would be captured every frame and never laid down again.
    if (setting == previousSetting_)
      while (still < lead.size() && still < previous_.size() && lead[still] == previous_[still]) ++still;
    if (still > 0) {
      pending_.assign(lead.begin(), lead.begin() + static_cast<std::ptrdiff_t>(still));
      pendingSetting_ = setting;
      capture_ = still;
    }
  }
  previous_ = lead;
  previousSetting_ = setting;
  return hit_ ? kept_.size() : 0;
}

void StillLayers::Keep(const uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1) {
  if (capture_ == 0) return;
  kept_ = pending_;
  setting_ = pendingSetting_;
  width_ = width;
  height_ = height;
  pixels_.resize(size_t(width) * size_t(height));
  x0_ = x0;
  y0_ = y0;
  x1_ = std::max(x0, x1);
  y1_ = std::max(y0, y1);
  opaque_ = x0_ == 0 && y0_ == 0 && x1_ == width && y1_ == height;
  for (int y = y0_; y < y1_; ++y) {
    const uint32_t* from = pixels + size_t(y) * width + x0_;
    std::memcpy(pixels_.data() + size_t(y) * width + x0_, from, size_t(x1_ - x0_) * sizeof(uint32_t));
    if (opaque_)
      for (int x = 0; x < width; ++x) opaque_ = opaque_ && (from[x] >> 24) == 255;
  }
  valid_ = true;
  capture_ = 0;
}

}  // namespace engine
