// Canvas scaling and registration with the interface system.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (mode == CanvasMode::WORLD) return 1.0f;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending on a log scale keeps a window twice as wide and half as high at scale 1.
  const float logW = std::log2(w / referenceResolution.x);
  const float logH = std::log2(h / referenceResolution.y);
  return std::exp2(LerpUnclamped(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::RootSize() const {
  if (mode == CanvasMode::SCREEN) {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
  }
  if (const auto* rt = object().GetComponent<RectTransform>()) return rt->sizeDelta;
  return {100, 100};
}

void Canvas::OnEnable() { UiSystem::Of(world()).AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Of(world()).RemoveCanvas(*this); }

}  // namespace engine
