// The frame's list of things to draw. Every renderer puts its items here with a sort key;
// the list is sorted by layer, then sorting order, then depth (the smallest z, the nearest
// edge of the battlefield, in front), then submission order, so equal keys never flicker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/TextStyle.h"
#include "engine/render/VectorShape.h"

namespace engine {

// World items go through the camera; screen items are in pixels, y down (the interface).
enum class DrawSpace : uint8_t { WORLD, SCREEN };
enum class DrawKind : uint8_t { SHAPES, TEXT };

struct SortKey {
  int layer = 1;  // SortingLayers index
  int order = 0;  // sorting order within the layer: larger is drawn later (in front)
  float z = 0;    // depth: smaller is drawn later (in front)
  uint32_t sequence = 0;  // submission order, set by the list
};

// True when `a` is drawn before (behind) `b`.
inline bool DrawsBefore(const SortKey& a, const SortKey& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;
  return a.sequence < b.sequence;
}

struct DrawItem {
  SortKey key;
  DrawKind kind = DrawKind::SHAPES;
  DrawSpace space = DrawSpace::WORLD;
  Affine2D transform;  // local -> world (or -> pixels for screen items)
  Color tint{1, 1, 1, 1};  // multiplies every colour of the item, alpha included
  const ShapeList* shapes = nullptr;  // must live until the list is drawn
  uint32_t textOffset = 0, textLength = 0;  // into the list's text storage
  TextStyle text;
  // Text only: the glyphs are cut at this rectangle (pixels, y down), as a scroll view's mask
  // cuts its images.
  bool clipped = false;
  float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

class DrawList {
 public:
  DrawList();

  void Clear();
  DrawItem& AddShapes(const ShapeList& shapes, const Affine2D& transform, int layer, int order, float z,
                      Color tint = {1, 1, 1, 1}, DrawSpace space = DrawSpace::WORLD);
  // Text anchored at `position` (see TextStyle for alignment). World text stays upright and
  // unmirrored whatever its object's rotation.
  DrawItem& AddText(std::string_view text, Vec2 position, const TextStyle& style, int layer, int order,
                    float z, DrawSpace space = DrawSpace::WORLD);

  // Sorts the drawing order (the items themselves stay in submission order).
  void Sort();
  size_t size() const { return items_.size(); }
  const DrawItem& item(size_t i) const { return items_[i]; }
  // Item indices, back to front, valid after Sort().
  const std::vector<uint32_t>& order() const { return order_; }
  std::string_view Text(const DrawItem& item) const { return {text_.data() + item.textOffset, item.textLength}; }

 private:
  std::vector<DrawItem> items_;
  std::vector<uint32_t> order_;
  std::string text_;
};

}  // namespace engine
