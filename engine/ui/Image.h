// An interface image: a sprite (or a plain rectangle) in a colour, optionally filled only in
// part: health bars, build timers, cooldown sweeps and upgrade bars are filled images.
#pragma once

#include <vector>

#include "engine/ui/FillClipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { SIMPLE, FILLED };

class Image : public Graphic {
 public:
  SpriteRef sprite;  // none: a plain rectangle of `color`
  ImageType type = ImageType::SIMPLE;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  int fillOrigin = 0;  // see FillOrigin
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  // A filled image set up in one call.
  void SetFilled(FillMethod method, int origin, float amount = 1) {
    type = ImageType::FILLED;
    fillMethod = method;
    fillOrigin = origin;
    SetFillAmount(amount);
  }

  void Draw(const UiDrawContext& context) override;
  // The shapes drawn for `rect` (local units): the sprite stretched to it, cut to the fill.
  const ShapeList& BuildShapes(const UiRect& rect);

 private:
  float fillAmount_ = 1;
  ShapeList local_, drawn_, masked_;
  std::vector<std::vector<Vec2>> regions_;
  std::vector<Vec2> radial_;
};

}  // namespace engine
