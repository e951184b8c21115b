// The scorch mark left by explosions; one per scene, reachable as `instance` while it exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace veloria {

class ExplosionScorch : public engine::Component, public engine::SingleInstance<ExplosionScorch> {
 public:
  void OnStart() override { ClaimInstance(this); }
  void OnDestroy() override { ReleaseInstance(); }
};

}  // namespace veloria
