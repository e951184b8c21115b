// The miner's own decision step: choose a mine with room (spreading miners over several
// mines), walk to its spot, swing, and carry a full bag home; under a garrison order, or with
// no mine to work, the miner behaves like a plain soldier.
#pragma once

#include "game/ai/Ai.h"

namespace veloria {

class Mine;
class Miner;

class MinerAi : public Ai {
 public:
  bool isMining = true;  // not read by any rule
  Mine* currentMine = nullptr;
  bool isAbleToMine = true;

  explicit MinerAi(Miner* miner);

  void Update() override;
  void RunToTarget(Unit* unit, engine::Vec2 target, bool adjustYEarly) override;
  void UpdateMineTarget();

 private:
  Miner* miner_;
  void ActAsSoldier();
};

}  // namespace veloria
