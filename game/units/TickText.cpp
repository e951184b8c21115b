/*
 * Ages, raises and redraws a popup each frame, copying its text, colour and alpha into the
 * TextRenderer, then deactivates the object when its lifetime is over.
 */
#include "game/units/TickText.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"

namespace veloria {

float TickText::Alpha() const {
  // At three quarters of the lifetime the alpha is 0.5.
  float t = lifetime > 0 ? age / lifetime : 1;
  // Full for the first half, then fading out.
  return t < 0.5f ? 1.0f : engine::Clamp01(2 - 2 * t);
}

void TickText::OnFrame() {
  float dt = engine::Clock::Delta();
  age += dt;
  engine::Vec3 p = object().position();
  p.y += riseSpeed * dt;
  object().SetPosition(p);
  if (auto* r = GetComponent<engine::TextRenderer>()) {
    r->text = text;
    r->style.color = color;
    r->SetAlpha(Alpha());
  }
  if (age >= lifetime) object().SetActive(false);
}

}  // namespace veloria
