// A piece of a figure's art hung on a slot: vector shapes in the bone's own space (thick
// round-ended lines, circles, polygons) with colours that may be palette names.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Palette.h"
#include "engine/core/Math.h"

namespace engine {

enum class AttachmentShapeKind : uint8_t { LINE, CIRCLE, POLYGON };

struct AttachmentShape {
  AttachmentShapeKind kind = AttachmentShapeKind::LINE;
  std::vector<Vec2> points;  // line / polygon points; a circle's centre is points[0]
  float radius = 0;          // circle
  float width = 0.05f;       // line width, or the outline width of a circle or polygon (0 = none)
  bool closed = false;       // line: join the last point to the first
  ColorRef color;
  ColorRef outlineColor;
};

struct Attachment {
  std::string name;
  std::vector<AttachmentShape> shapes;
};

}  // namespace engine
