// The spear soldier's decisions: the common soldier's step, one spear throw at a target 3 to 8
// ahead once a throw has been armed (the madness item arms one), and a shield raised even while
// running, except against archers and giants.
#pragma once

#include "game/ai/Ai.h"

namespace veloria {

class Hoplan;

class HoplanAi : public Ai {
 public:
  bool canThrowASpear = false;

  explicit HoplanAi(Hoplan* hoplan);
  void Update() override;
  void UpdateBlock() override;
  // Arms one throw (for scene events; the madness item sets the field itself).
  void EnableASingleSpearThrow() { canThrowASpear = true; }

 private:
  Hoplan* hoplan_;
};

}  // namespace veloria
