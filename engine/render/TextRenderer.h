// Text drawn in the world at its object's position (a floating gold amount, a name over a
// unit). Size is in world units; the text stays upright whatever the object's rotation.
#pragma once

#include <string>

#include "engine/render/RendererComponent.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextRenderer : public RendererComponent {
 public:
  std::string text;
  TextStyle style = DefaultStyle();

  static TextStyle DefaultStyle() {
    TextStyle s;
    s.size = 0.4f;
    s.align = TextAlign::CENTRE;
    s.anchor = TextAnchor::MIDDLE;
    s.outline = 2;
    return s;
  }
  void Submit(DrawList& list, const Camera2D& camera) override;
};

}  // namespace engine
