// Drawing images, their sprites and fills.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine {

// The returned reference is to local_ or drawn_, so the next call overwrites what it shows. The
// shapes are first fitted to the rectangle in local_, and only a partial fill then cuts them into
// drawn_.
const ShapeList& Image::BuildShapes(const UiRect& rect) {
  local_.Clear();
  if (!sprite) {
    const Vec2 quad[4] = {rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    local_.Polygon(quad, 4, {1, 1, 1, 1});
  } else {
    const UiRect& b = sprite->bounds;
    // A sprite without width or height keeps a scale of 1 on that axis, which avoids a division by
    // zero.
    Vec2 scale{b.width > 0 ? rect.width / b.width : 1, b.height > 0 ? rect.height / b.height : 1};
    Vec2 offset = rect.min();
    if (preserveAspect) {
      // The smaller scale fits both ways and the spare room is split evenly: a 100 by 50 sprite in
      // a 200 by 200 rectangle is scaled by 2, not 4, and starts 50 units in along y.
      const float s = std::min(scale.x, scale.y);
      offset = rect.centre() - Vec2(b.width * s, b.height * s) * 0.5f;
      scale = {s, s};
    }
    // A radius or a line width has one value for both axes, so it takes the geometric mean: scales
    // of 4 and 1 give 2.
    const float mean = std::sqrt(std::fabs(scale.x * scale.y));
    local_.shapes = sprite->shapes.shapes;
    local_.points.resize(sprite->shapes.points.size());
    for (size_t i = 0; i < local_.points.size(); ++i) {
      const Vec2 p = sprite->shapes.points[i] - b.min();
      local_.points[i] = {offset.x + p.x * scale.x, offset.y + p.y * scale.y};
    }
    for (auto& s : local_.shapes) {
      s.radius *= mean;
      s.thickness *= mean;
    }
  }
  if (type != ImageType::FILLED || fillAmount_ >= 1) return local_;
  drawn_.Clear();
  if (!sprite && fillMethod == FillMethod::RADIAL_360) {
    FillClipper::RadialPolygon(rect, fillOrigin, fillClockwise, fillAmount_, radial_);
    if (radial_.size() >= 3) drawn_.Polygon(radial_.data(), static_cast<uint32_t>(radial_.size()), {1, 1, 1, 1});
    return drawn_;
  }
  FillClipper::FillRegions(rect, fillMethod, fillOrigin, fillClockwise, fillAmount_, regions_);
  FillClipper::Clip(local_, regions_, drawn_);
  return drawn_;
}

void Image::Draw(const UiDrawContext& c) {
  const Color tint = EffectiveColor(c.alpha);
  if (tint.a <= 0) return;
  if (type == ImageType::FILLED && fillAmount_ <= 0) return;
  const ShapeList* shapes = &BuildShapes(c.rect);
  if (c.clipped) {
    // Inside a mask (a scroll view's viewport): cut the shapes to the mask's rectangle,
    // brought into this image's local units.
    const Affine2D toLocal = uimath::Inverse(c.toTarget);
    // The fill is already cut, so regions_ is free to hold the mask.
    regions_.resize(1);
    std::vector<Vec2>& mask = regions_[0];
    mask.resize(4);
    mask[0] = toLocal.Apply(c.clip.min());
    mask[1] = toLocal.Apply({c.clip.x + c.clip.width, c.clip.y});
    mask[2] = toLocal.Apply(c.clip.max());
    mask[3] = toLocal.Apply({c.clip.x, c.clip.y + c.clip.height});
    // Clip needs counter-clockwise regions, and a toTarget that flips y reverses the corners'
    // order.
    if (FillClipper::Area(mask) < 0) std::reverse(mask.begin(), mask.end());
    // shapes may point at local_ or drawn_, so this cut needs a list of its own.
    masked_.Clear();
    FillClipper::Clip(*shapes, regions_, masked_);
    shapes = &masked_;
  }
  if (shapes->shapes.empty()) return;
  c.list->AddShapes(*shapes, c.toTarget, c.layer, c.order, c.z, tint, c.space);
}

}  // namespace engine
