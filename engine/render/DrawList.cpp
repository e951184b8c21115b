// The frame's draw list and its ordering.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A NaN depth would break the ordering (and std::sort with it): draw it at depth 0.
float SafeZ(float z) { return std::isnan(z) ? 0.0f : z; }
}  // namespace

DrawList::DrawList() {
  items_.reserve(1024);
  order_.reserve(1024);
  text_.reserve(4096);
}

void DrawList::Clear() {
  items_.clear();
  order_.clear();
  text_.clear();
}

DrawItem& DrawList::AddShapes(const ShapeList& shapes, const Affine2D& transform, int layer, int order, float z,
                              Color tint, DrawSpace space) {
  DrawItem& item = items_.emplace_back();
  item.key = {layer, order, SafeZ(z), static_cast<uint32_t>(items_.size() - 1)};
  item.kind = DrawKind::SHAPES;
  item.space = space;
  item.transform = transform;
  item.tint = tint;
  item.shapes = &shapes;
  return item;
}

DrawItem& DrawList::AddText(std::string_view text, Vec2 position, const TextStyle& style, int layer, int order,
                            float z, DrawSpace space) {
  DrawItem& item = items_.emplace_back();
  item.key = {layer, order, SafeZ(z), static_cast<uint32_t>(items_.size() - 1)};
  item.kind = DrawKind::TEXT;
  item.space = space;
  item.transform = Affine2D::Translation(position);
  item.textOffset = static_cast<uint32_t>(text_.size());
  item.textLength = static_cast<uint32_t>(text.size());
  item.text = style;
  text_.append(text);
  return item;
}

void DrawList::Sort() {
  order_.resize(items_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // The sequence makes every key unique, so an unstable sort gives a stable order.
  std::sort(order_.begin(), order_.end(),
            [this](uint32_t a, uint32_t b) { return DrawsBefore(items_[a].key, items_[b].key); });
}

}  // namespace engine
