#include "game/modes/nights/NightCommander.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/battle/Team.h"

namespace veloria {

void NightCommander::Update() {
  buyer_.UpdateBuying();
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
