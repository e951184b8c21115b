// The wizard's summoned minion: a small melee soldier driven by the common soldier's decisions;
// it runs at full speed with its guard up.
#pragma once

#include "game/units/Unit.h"

namespace veloria {

class Minion : public Unit {
 public:
  void Run(float x, float y, bool shouldFaceDirection) override { Unit::Run(x, y, shouldFaceDirection); }
  void UpdateDrag() override;

  static void RegisterClass();
};

}  // namespace veloria
