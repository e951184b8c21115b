// The boss giant of the last campaign level: a giant whose body stays where it fell.
#pragma once

#include "game/units/Giant.h"

namespace veloria {

class GiantBoss : public Giant {
 public:
  void Kill(bool isHeadShot, int dir, bool isSpearHeadShot) override;
  void OnFrame() override;

  static void RegisterClass();
};

}  // namespace veloria
