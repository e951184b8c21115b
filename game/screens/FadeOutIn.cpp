/*
 * Runs a black curtain by moving its canvas alpha a fixed share of the remaining distance each
 * frame, so the pace follows the frame rate. Create hangs it, and whichever of StartFadeOut and
 * FadeIn was called last decides the direction.
 */
#include "game/screens/FadeOutIn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

FadeOutIn& FadeOutIn::Create(engine::World& world, float alpha) {
  engine::SceneObject& root = world.CreateObject("FadeOutIn");
  root.SetTag(TAG);
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Under the loading overlay, over every screen.
  canvas.sortOrder = 900;
  canvas.alpha = alpha;
  canvas.receivesInput = false;
  screens::Picture(screens::Stretched(root, "Curtain"), nullptr, {0, 0, 0, 1}).raycastTarget = false;
  auto& fade = root.AddComponent<FadeOutIn>();
  fade.canvas = &canvas;
  return fade;
}

void FadeOutIn::OnCreate() { object().MarkPersistent(); }

void FadeOutIn::StartFadeOut() {
  isFadingOut = true;
  isFadingIn = false;
}

void FadeOutIn::FadeIn() {
  isFadingIn = true;
  isFadingOut = false;
}

void FadeOutIn::OnFrame() {
  if (!canvas) return;
  if (isFadingOut) {
    // From alpha 1 the value falls to 0.98, then 0.9604, and passes below 0.01 after about 228
    // frames.
    canvas->alpha += (0 - canvas->alpha) * 0.02f;
    if (canvas->alpha < 0.01f) world().Destroy(object());
  } else if (isFadingIn) {
    canvas->alpha += (1 - canvas->alpha) * 0.03f;
  }
}

}  // namespace veloria
