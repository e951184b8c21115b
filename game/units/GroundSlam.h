// The dust of a giant's blow on the ground: a burst of particles; the latest one made is
// reachable as `instance` while it exists.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace veloria {

class GroundSlam : public engine::Component {
 public:
  static inline GroundSlam* instance = nullptr;
  engine::ParticleSystem* particleSystem = nullptr;
  int particles = 24;

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace veloria
