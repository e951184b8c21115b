/*
 * Sets up and drives a single shared emitter. AddTo builds the particle system and the component
 * that wraps it, OnStart publishes that component as the instance, and Emit moves the object
 * before throwing chips.
 */
#include "game/units/display/StoneParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace veloria {

void StoneParticleSystem::OnStart() {
  // AddTo has already filled this in; the lookup serves a component that was added without it.
  if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
  ClaimInstance(this);
}

void StoneParticleSystem::Emit(int count, engine::Vec3 at) {
  object().SetPosition(at);
  if (particleSystem) particleSystem->Emit(count, at);
}

StoneParticleSystem& StoneParticleSystem::AddTo(engine::SceneObject& object) {
  auto& chips = object.AddComponent<engine::ParticleSystem>();
  chips.SetSortingLayer("Stage");
  engine::ParticleSettings& s = chips.settings;
  s.maxParticles = 400;  // a fallen barricade throws up to a hundred at once
  s.direction = 90;
  s.spread = 110;
  s.speed = {2.0f, 4.5f};
  s.gravity = 14;
  s.lifetime = {0.5f, 0.9f};
  s.startSize = {0.07f, 0.14f};
  s.endSize = 0.9f;
  s.startColor = {0.58f, 0.56f, 0.53f, 1};
  // Alpha falls from 1 to 0, so chips fade out instead of vanishing.
  s.endColor = {0.45f, 0.43f, 0.40f, 0};
  auto& stones = object.AddComponent<StoneParticleSystem>();
  stones.particleSystem = &chips;
  return stones;
}

}  // namespace veloria
