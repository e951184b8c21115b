/*
 * Puts one teamless barricade at the midpoint between the two statues when the level's flag or a
 * bought barricade calls for it, and lists it in game.barricades.
 */
#include "game/units/BarricadePlacement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/progress/CampaignData.h"
#include "game/units/Unit.h"

namespace veloria {

void BarricadePlacement::InitBarricades(Game& game) {
  Level* level = Level::instance;
  // The mode is tested before the hook is called, so a purchase is not used up by a battle in
  // another mode.
  if (CampaignData::IsInEndlessRotlingsMode() && takeBoughtBarricade && takeBoughtBarricade() && level)
    level->hasBarricades = true;
  if (level && level->hasBarricades && game.enemyTeam) InitBarricade(game, *game.enemyTeam);
}

Unit* BarricadePlacement::InitBarricade(Game& game, const Team& team) {
  engine::Log::Info("Init Barricade");
  Unit* barricade = Unit::CreateUnit(Unit::BARRICADE);
  if (!barricade) return nullptr;
  const float friendlyX = game.friendlyTeam ? game.friendlyTeam->StatueX() : 0;
  const float enemyX = game.enemyTeam ? game.enemyTeam->StatueX() : 0;
  const float y = Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * 0.5f;
  // Statues at -10 and 30 put it at x = 10; a side without a team counts as 0.
  barricade->SetPosition({(friendlyX + enemyX) / 2, y, 0});
  barricade->object().SetLocalScale({static_cast<float>(team.direction), 1, 1});
  barricade->Init(nullptr);
  game.barricades.push_back(barricade);
  return barricade;
}

}  // namespace veloria
