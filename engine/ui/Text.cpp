// Text layout inside an interface rectangle.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Localization.h"

namespace engine {

// The term wins over the raw text; the two setters clear each other's string, so at most one is
// filled.
std::string Text::text() const {
  if (term_.empty()) return text_;
  return Localization::Get(term_);
}

void Text::Draw(const UiDrawContext& c) {
  const std::string shown = text();
  if (shown.empty()) return;
  const Color tint = EffectiveColor(c.alpha);
  if (tint.a <= 0) return;
  const UiRect& r = c.rect;
  Vec2 point;
  // The anchor sits on the edge the text aligns to: with x 10 and width 200, left gives 10, right
  // 210 and centre 110.
  point.x = align == TextAlign::LEFT ? r.x : align == TextAlign::RIGHT ? r.x + r.width : r.x + r.width * 0.5f;
  point.y = verticalAlign == TextAnchor::TOP      ? r.y + r.height
            : verticalAlign == TextAnchor::BOTTOM ? r.y
                                                  : r.y + r.height * 0.5f;
  const float scale = c.toTarget.MeanScale();
  TextStyle style;
  style.size = fontSize * scale;
  style.color = tint;
  style.align = align;
  style.anchor = verticalAlign;
  // Wrapping happens in target units, so the width is scaled like the font; 0 stands for no
  // wrapping.
  style.wrapWidth = wrap ? r.width * scale : 0;
  style.lineSpacing = lineSpacing;
  if (outline > 0) {
    // An outline of 1 at scale 0.4 would round to 0 and vanish, so on screen it is held to at
    // least 1.
    style.outline = c.space == DrawSpace::SCREEN ? std::max(1, static_cast<int>(std::lround(outline * scale))) : outline;
    style.outlineColor = outlineColor.WithAlpha(outlineColor.a * tint.a);
  }
  DrawItem& item = c.list->AddText(shown, c.toTarget.Apply(point), style, c.layer, c.order, c.z, c.space);
  if (c.clipped && c.space == DrawSpace::SCREEN) {
    // The renderer cuts the glyphs at the mask, as the mask cuts images.
    item.clipped = true;
    // The clip changes from corner and size to two corners.
    item.clipX0 = c.clip.x;
    item.clipY0 = c.clip.y;
    item.clipX1 = c.clip.x + c.clip.width;
    item.clipY1 = c.clip.y + c.clip.height;
  }
}

}  // namespace engine
