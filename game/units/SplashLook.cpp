#include "game/units/SplashLook.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"
#include "game/units/display/StateAnimator.h"

namespace veloria {

void SplashLook::OnEnable() {
  age_ = 0;
  drops_.clear();
  engine::Random& rng = engine::Random::Engine();
  for (int i = 0; i < 7; ++i)
    drops_.push_back({{rng.Range(-1.5f, 1.5f) * size * 2, rng.Range(0.5f, 2.0f) * size * 3},
                      size * rng.Range(0.08f, 0.2f)});
}

void SplashLook::OnFrame() {
  // With an animator the splash is where its state has got to (a blood splash starts from a
  // random point of its flight); without one it runs on its own from when it was shown.
  if (const auto* animator = GetComponent<StateAnimator>(); animator && !animator->currentState.empty())
    age_ = animator->NormalizedTime() * lifetime;
  else
    age_ += engine::Clock::Delta();
  auto* r = GetComponent<engine::ShapeRenderer>();
  if (!r) return;
  r->shapes.Clear();
  if (age_ >= lifetime) return;
  float t = age_;
  float fade = 1 - engine::Clamp01(age_ / lifetime);
  for (const Drop& d : drops_) {
    engine::Vec2 p{d.velocity.x * t, 0.6f + d.velocity.y * t - 4.0f * t * t};
    r->shapes.Circle(p, d.radius, color.WithAlpha(color.a * fade));
  }
}

}  // namespace veloria
