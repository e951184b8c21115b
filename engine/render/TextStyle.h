// How a line of text looks: size, colour, alignment, wrapping and the outline or shadow that
// keeps it readable over busy art.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign : uint8_t { LEFT, CENTRE, RIGHT };
enum class TextAnchor : uint8_t { TOP, MIDDLE, BOTTOM };  // where the anchor point sits vertically

struct TextStyle {
  // Font size: pixels for screen-space text, world units for world-space text.
  float size = 24;
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::LEFT;
  TextAnchor anchor = TextAnchor::TOP;
  // Wrap into this width (same units as size); 0 = only explicit line breaks.
  float wrapWidth = 0;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  // Outline in pixels around every glyph (0 = none).
  int outline = 0;
  Color outlineColor{0, 0, 0, 0.85f};
  // Drop shadow, offset in pixels (x right, y down); drawn when shadowColor.a > 0.
  Vec2 shadowOffset{2, 2};
  Color shadowColor{0, 0, 0, 0};
};

}  // namespace engine
