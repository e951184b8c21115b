#include "game/modes/nights/NightCommander.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/battle/Team.h"

namespace veloria {

void NightCommander::Update() {
  // Gold first: a night is long, and the army that lasts is the one that is paid for.
  const int miners = team_.NumberOfUnitsOfType(Unit::MINER);
  const Unit* miner = Unit::GetUnitData(Unit::MINER);
  if (miners < MINERS && miner && team_.buildQueue.empty() && team_.gold >= miner->cost) {
    team_.QueueUnit(Unit::MINER);
  } else {
    buyer_.UpdateBuying();
  }
  const Team* enemy = team_.enemyTeam;
  if (!enemy) return;
  const float wallX = team_.wall ? team_.wall->position().x : team_.StatueX();
  bool danger = false;
  for (const Unit* u : enemy->units) {
    if (!u || u->IsDead() || u->type == Unit::STATUE) continue;
    if ((u->x() - wallX) * static_cast<float>(team_.direction) < DANGER_DISTANCE) {
      danger = true;
      break;
    }
  }
  if (danger) {
    if (team_.stance != Team::DEFEND) team_.Defend();
  } else if (team_.stance != Team::GARRISON) {
    team_.Garrison();
  }
}

}  // namespace veloria
