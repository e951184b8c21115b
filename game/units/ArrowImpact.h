// The burst of sparks where a flaming arrow lands: one puff of particles when it appears, then
// it goes back to its pool once the sparks are out.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class ArrowImpact : public engine::Component {
 public:
  static constexpr float LIFETIME = 0.6f;
  int count = 12;

  void OnEnable() override;
};

}  // namespace veloria
