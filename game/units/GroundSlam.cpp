#include "game/units/GroundSlam.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace veloria {

void GroundSlam::OnCreate() {
  particleSystem = GetComponent<engine::ParticleSystem>();
  instance = this;
}

void GroundSlam::OnEnable() {
  instance = this;
  CancelTimers();
  // The pool places the effect after activating it: the dust rises on the next frame, where
  // the blow landed.
  Invoke(0, [this] {
    if (particleSystem) particleSystem->Emit(particles, object().position());
  });
  Invoke(1.2, [this] { object().SetActive(false); });
}

void GroundSlam::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace veloria
