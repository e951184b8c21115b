#include "game/battle/hooks/BattleHooks.h"

#include "game/battle/Game.h"
#include "game/battle/Team.h"

namespace veloria {

void BattleHooks::InitAssetCache() {}

bool BattleHooks::HasUnitPool(Unit::Type type) { return Unit::GetUnitData(type) != nullptr; }

Unit* BattleHooks::UnitUnderDirectControl() {
  Game* game = Game::instance;
  return game && game->friendlyTeam ? game->friendlyTeam->UnitSelected() : nullptr;
}

}  // namespace veloria
