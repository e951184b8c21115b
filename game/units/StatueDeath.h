// The fall of a destroyed statue: the battle re-parents the statue under `statueParent`, and
// this effect tips it over and sinks it into the ground over a few seconds, throwing dust.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class StatueDeath : public engine::Component {
 public:
  engine::SceneObject* statueParent = nullptr;
  float fallTime = 2.5f;     // seconds until it lies
  float fallAngle = 75;      // degrees it tips
  float sinkDepth = 1.2f;    // how far it sinks
  float age = 0;

  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace veloria
