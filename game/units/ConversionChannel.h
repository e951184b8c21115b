// The undead reaper's grip: a wisp glides from the caster to a chosen soldier, then seizes it;
// the seized soldier loses its will and runs at its own enemy for 5 s, or until the caster
// falls.
#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ShapeRenderer;
}

namespace veloria {

class Unit;

class ConversionChannel : public engine::Component {
 public:
  // ---- Fields, in declaration order ----
  Unit* caster = nullptr;
  Unit* target = nullptr;
  bool hasStartedReaping = false;
  float repeatMoveRate = 1;
  float convertTimeLimit = 5;
  engine::Vec3 startChannelPosition;
  float timeConverted = 0;
  float t = 0;
  float lastDistanceToTarget = std::numeric_limits<float>::infinity();
  engine::ShapeRenderer* sprite = nullptr;  // the wisp; mirrored by its x scale

  void ChannelStart(Unit* caster, Unit* target);
  void ChannelFinish();
  bool IsChanneling() const;
  engine::Vec3 TargetPosition() const;
  void OnFrame() override;
};

}  // namespace veloria
