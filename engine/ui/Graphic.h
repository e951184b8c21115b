// Something drawn on a canvas (an image or a text): its colour, whether fingers can hit it, and
// the tint a button or toggle lays over it to show its pressed, hover or disabled look.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Everything a graphic needs to add itself to the frame's draw list.
struct UiDrawContext {
  DrawList* list = nullptr;
  Affine2D toTarget;  // local units -> the target space (pixels y down, or world units)
  DrawSpace space = DrawSpace::SCREEN;
  UiRect rect;        // the object's rectangle in local units
  float alpha = 1;    // group alphas
  int layer = 0, order = 0;
  float z = 0;
  bool clipped = false;
  UiRect clip;        // target pixels, y down, when clipped
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Whether fingers and the mouse hit this graphic's rectangle.
  bool raycastTarget = true;
  // Set by a button or toggle: multiplies the colour.
  Color stateTint{1, 1, 1, 1};

  Color EffectiveColor(float alpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
  }
  virtual void Draw(const UiDrawContext& context) = 0;
};

}  // namespace engine
