// The scene's stone chips: struck statues and barricades throw one or two from where they were
// hit, and a fallen barricade its pile. One per battle scene, reachable as `instance` while it
// exists; the chips are drawn by the particle system on the same object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace veloria {

class StoneParticleSystem : public engine::Component, public engine::SingleInstance<StoneParticleSystem> {
 public:
  engine::ParticleSystem* particleSystem = nullptr;  // found on the object when it starts

  void OnStart() override;
  void OnDestroy() override { ReleaseInstance(); }
  // Moves the emitter to `at` (its z sorts the chips with what was struck) and throws `count`.
  void Emit(int count, engine::Vec3 at);

  // Gives `object` the chips' particle system and this component: grey stone flakes that jump
  // up and out and fall back under gravity.
  static StoneParticleSystem& AddTo(engine::SceneObject& object);
};

}  // namespace veloria
