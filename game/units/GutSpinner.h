// A decorative piece of a giant's effects that turns slowly, each one from its own start angle.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class GutSpinner : public engine::Component {
 public:
  float turnSpeed = 1;  // degrees per second

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace veloria
