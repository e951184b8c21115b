// The battlefield's sky, hills and ground stay where they are for as long as the camera does,
// yet they cover the whole screen and cost more to fill than the armies. The software renderer
// keeps the pixels of a frame's leading items (the ones drawn first) once they have looked the
// same for two frames, and lays those pixels down again while they keep looking the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/VectorShape.h"

namespace engine {

// Everything that decides an item's pixels: its shapes (by content, not only by address),
// where they land on the target and the tint.
struct ItemLook {
  const ShapeList* shapes = nullptr;
  uint64_t content = 0;
  Affine2D toPixels;
  Color tint;
  bool operator==(const ItemLook& o) const;
};

uint64_t ContentHash(const ShapeList& shapes);

class StillLayers {
 public:
  // At most this many leading items are compared each frame: the still ones come first.
  static constexpr size_t MAX_ITEMS = 16;

  // Decides the frame from its leading items' looks (drawing order) and everything else that
  // shapes their pixels (`setting`: target size, soft-edge width...). Returns how many leading
  // items the kept pixels already show (0 when none); otherwise capture() may name how many
  // of them are to be kept once drawn.
  size_t Plan(const std::vector<ItemLook>& lead, uint64_t setting);
  size_t capture() const { return capture_; }
  // How many leading items the kept pixels show.
  size_t kept() const { return kept_.size(); }
  // A key of the other things that decide the pixels.
  static uint64_t SettingKey(std::initializer_list<float> values);

  // The frame so far (width x height, ARGB) holds exactly the first capture() items.
  void Keep(const uint32_t* pixels, int width, int height, int x0, int y0, int x1, int y1);
  bool hit() const { return hit_; }
  const uint32_t* pixels() const { return pixels_.data(); }
  // The rectangle the kept items drew into (half-open).
  int x0() const { return x0_; }
  int y0() const { return y0_; }
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  // Every pixel of the kept frame is opaque: whatever is drawn over it stays opaque.
  bool opaque() const { return opaque_; }
  void Forget() { valid_ = false; hit_ = false; capture_ = 0; }

 private:
  std::vector<ItemLook> kept_, previous_, pending_;
  std::vector<uint32_t> pixels_;
  uint64_t setting_ = 0, pendingSetting_ = 0, previousSetting_ = 0;
  int width_ = 0, height_ = 0;
  int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  size_t capture_ = 0;
  bool valid_ = false, hit_ = false, opaque_ = false;
};

}  // namespace engine
