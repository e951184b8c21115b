// Particle simulation and drawing.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/VisualRandom.h"

namespace engine {

// Simulates particles in world units and rebuilds their shapes on each Submit. OnFrame passes
// clock time to Step, which spawns what the emission rate owes, then ages and moves the live
// particles. Bursts from Emit go through the same Spawn and obey the same cap. Whether emission is
// on is kept apart from the particles, so the live ones fly on after it stops unless cleared.
void ParticleSystem::OnEnable() {
  if (settings.emitOnEnable) emitting_ = true;
  particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  // Forgets the owed fraction, so a later Play starts counting from zero.
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::Spawn(Vec2 at) {
  // At the cap a spawn is dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  Random& r = VisualRandom();
  Particle p;
  p.position = {at.x + r.Range(-settings.emitExtents.x, settings.emitExtents.x),
                at.y + r.Range(-settings.emitExtents.y, settings.emitExtents.y)};
  // Spread is centred on direction: 90 with a spread of 30 gives angles from 75 to 105 degrees.
  const float angle = (settings.direction + r.Range(-0.5f, 0.5f) * settings.spread) * DEG2RAD;
  const float speed = r.Range(settings.speed.x, settings.speed.y);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  // The floor keeps Submit's division by life away from zero.
  p.life = std::max(0.01f, r.Range(settings.lifetime.x, settings.lifetime.y));
  p.size = r.Range(settings.startSize.x, settings.startSize.y);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) { Emit(count, object().position()); }

void ParticleSystem::Emit(int count, Vec3 position) {
  for (int i = 0; i < count; ++i) Spawn(position.xy());
}

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  if (emitting_ && settings.emissionRate > 0) {
    // Fractions carry over between frames: at 30 per second a dt of 0.05 adds 1.5, so from zero
    // one particle spawns and 0.5 stays owed.
    emitDebt_ += dt * settings.emissionRate;
    const Vec2 at = object().position().xy();
    while (emitDebt_ >= 1) {
      Spawn(at);
      emitDebt_ -= 1;
    }
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {  // order among particles does not matter: swap out the dead
      // The index stays put, because the particle moved into this slot has not been advanced yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= settings.gravity * dt;
    if (settings.drag > 0) p.velocity = p.velocity / (1 + dt * settings.drag);
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::OnFrame() {
  const Clock& clock = world().clock();
  Step(settings.unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void ParticleSystem::Submit(DrawList& list, const Camera2D&) {
  shapes_.Clear();
  if (particles_.empty()) return;
  for (const Particle& p : particles_) {
    const float t = p.age / p.life;
    const Color c = Color::Lerp(settings.startColor, settings.endColor, t);
    const float size = p.size * LerpUnclamped(1.0f, settings.endSize, t);
    if (c.a <= 0 || size <= 0) continue;
    if (settings.shape == ParticleShape::STREAK) {
      // The streak trails behind the particle, with its head at the current position.
      shapes_.Line(p.position - p.velocity * settings.streakSeconds, p.position, size, c);
    } else {
      shapes_.Circle(p.position, size * 0.5f, c);
    }
  }
  // Particles live in world units: the object's own transform is not applied again.
  list.AddShapes(shapes_, Affine2D::Identity(), sortingLayer, sortingOrder, Depth(), color, space);
}

RenderBounds ParticleSystem::Bounds() const {
  RenderBounds b;
  for (const Particle& p : particles_) b.Add(p.position, p.size);
  return b;
}

}  // namespace engine
