/*
 * Simulates a burst of pieces around the origin and redraws it frame by frame. Enabling the object
 * rolls fresh velocities and restarts the age, so switching a pooled object on again replays the
 * effect.
 */
#include "game/units/MineBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

namespace veloria {

void MineBurst::OnEnable() {
  age = 0;
  pieces_.clear();
  auto& random = engine::Random::Engine();
  for (int i = 0; i < count; ++i) {
    // Upwards and out, within 70 degrees of straight up.
    const float angle = (random.Value() * 2 - 1) * 1.2f;
    // Speeds spread from 60 to 100 percent: 1.5 to 2.5 at the default.
    const float v = speed * (0.6f + 0.4f * random.Value());
    // The angle is measured from straight up, hence sine for x and cosine for y.
    pieces_.push_back({{0, 0}, {std::sin(angle) * v, std::cos(angle) * v}});
  }
  Draw();
}

void MineBurst::OnFrame() {
  const float dt = engine::Clock::Delta();
  if (dt <= 0) return;
  age += dt;
  if (age >= lifetime) {
    object().SetActive(false);
    return;
  }
  for (Piece& p : pieces_) {
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  Draw();
}

void MineBurst::Draw() {
  if (!renderer) return;
  renderer->shapes.Clear();
  const float fade = lifetime > 0 ? std::clamp(1 - age / lifetime, 0.0f, 1.0f) : 1;
  engine::Color c = color;
  c.a *= fade;
  for (const Piece& p : pieces_) renderer->shapes.Circle(p.position, size, c);
}

}  // namespace veloria
