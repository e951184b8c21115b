// The sword soldier's decisions: the common soldier's step, plus the leap at a target it is
// about to reach at speed from the front two lines.
#pragma once

#include "game/ai/Ai.h"

namespace engine {
class Body;
}

namespace veloria {

class Bladekin;

class BladekinAi : public Ai {
 public:
  engine::Body* rigidbody2d = nullptr;

  explicit BladekinAi(Bladekin* bladekin);
  void Update() override;

 private:
  Bladekin* bladekin_;
};

}  // namespace veloria
