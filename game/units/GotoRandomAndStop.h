// Freezes a decorative frame animation at a random point, so that identical props do not move
// in step.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class GotoRandomAndStop : public engine::Component {
 public:
  void OnStart() override;
};

}  // namespace veloria
