#include "game/battle/hooks/BattleHooks.h"

#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/AssetCache.h"

namespace veloria {

void BattleHooks::InitAssetCache() { AssetCache::Init(); }

bool BattleHooks::HasUnitPool(Unit::Type type) { return AssetCache::HasUnitPool(type); }

engine::SceneObject* BattleHooks::GetEffect(const std::string& effectName) {
  return AssetCache::effects.count(effectName) ? AssetCache::GetEffect(effectName) : nullptr;
}

Unit* BattleHooks::UnitUnderDirectControl() {
  Game* game = Game::instance;
  return game && game->friendlyTeam ? game->friendlyTeam->UnitSelected() : nullptr;
}

}  // namespace veloria
