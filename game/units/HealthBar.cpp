/*
 * Rebuilds the bar's shapes late in the frame, after setters have stored a new fill or colour, and
 * toggles the bar and its poison icon by activating their objects.
 */
#include "game/units/HealthBar.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

namespace veloria {

void HealthBar::OnStart() { ShowPoison(false); }

void HealthBar::OnLateFrame() {
  auto* r = GetComponent<engine::ShapeRenderer>();
  // The drawn values start at -1, so the first late frame draws.
  if (!r || (drawnFill_ == fillAmount && drawnColor_ == color)) return;
  drawnFill_ = fillAmount;
  drawnColor_ = color;
  r->shapes.Clear();
  const float w = WIDTH / 2, h = HEIGHT / 2;
  const engine::Vec2 frame[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  r->shapes.Polygon(frame, 4, {0.08f, 0.08f, 0.08f, 0.85f}, 0.03f, {0, 0, 0, 0.9f});
  float f = engine::Clamp01(fillAmount);
  if (f > 0) {
    const float in = 0.03f;
    // Inner width is 1.34, so a fill of 0.5 ends at -0.67 + 0.67 = 0, the bar's middle.
    const float right = -w + in + (WIDTH - 2 * in) * f;
    const engine::Vec2 fill[4] = {{-w + in, -h + in}, {right, -h + in}, {right, h - in}, {-w + in, h - in}};
    r->shapes.Polygon(fill, 4, color);
  }
}

void HealthBar::ShowPoison(bool shown) {
  if (poison && poison->activeSelf() != shown) poison->SetActive(shown);
}

bool HealthBar::IsPoisonShown() const { return poison && poison->activeSelf(); }

void HealthBar::Show() {
  if (!object().activeSelf()) object().SetActive(true);
}

void HealthBar::Hide() {
  if (object().activeSelf()) object().SetActive(false);
}

bool HealthBar::IsShown() const { return object().activeSelf(); }

}  // namespace veloria
