// The scene's stone chips: struck statues and barricades throw one or two from where they were
// hit. One per scene, reachable as `instance` while it exists.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"

namespace veloria {

class StoneParticleSystem : public engine::Component, public engine::SingleInstance<StoneParticleSystem> {
 public:
  void OnStart() override { ClaimInstance(this); }
  void OnDestroy() override { ReleaseInstance(); }
  // Moves the emitter to `at` and emits `count` particles.
  void Emit(int count, engine::Vec3 at);

  // The particle system that draws them (set by the scene); counts are kept for the tests.
  std::function<void(int count, engine::Vec3 at)> particles;
  int emitted = 0;
  engine::Vec3 lastEmitPosition;
};

}  // namespace veloria
