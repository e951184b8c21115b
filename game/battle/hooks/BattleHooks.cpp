/*
 * Default answers to the battle's calls into the asset cache, castle archers, computer commander,
 * placement, achievement and tournament modules. Most forward directly; the others turn a missing
 * effect, archer group, name, avatar or game into a null, a false, a warning or no action, so the
 * battle can call them without checking first.
 */
#include "game/battle/hooks/BattleHooks.h"

#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "engine/input/Input.h"
#include "game/ai/TeamAi.h"
#include "engine/core/Log.h"
#include "game/progress/AchievementsData.h"
#include "game/progress/TournamentData.h"
#include "game/units/AssetCache.h"
#include "game/units/BarricadePlacement.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinePlacement.h"

namespace veloria {

void BattleHooks::InitAssetCache() { AssetCache::Init(); }

bool BattleHooks::HasUnitPool(Unit::Type type) { return AssetCache::HasUnitPool(type); }

engine::SceneObject* BattleHooks::GetEffect(const std::string& effectName) {
  // The lookup by count comes first, so an unknown name gives null and never reaches the cache's
  // own GetEffect.
  return AssetCache::effects.count(effectName) ? AssetCache::GetEffect(effectName) : nullptr;
}

void BattleHooks::CreateCastleArchers(Team& team) { CastleArchers::CreateFor(team); }

void BattleHooks::UpdateCastleArchers(Team& team) {
  if (CastleArchers* archers = CastleArchers::For(team)) archers->Update();
}

std::unique_ptr<TeamCommander> BattleHooks::CreateTeamAi(Team& team) { return std::make_unique<TeamAi>(team); }

void BattleHooks::InitMines(Game& game) { MinePlacement::InitMines(game); }

void BattleHooks::InitBarricades(Game& game) { BarricadePlacement::InitBarricades(game); }

void BattleHooks::UnlockAchievement(const std::string& achievement) {
  if (auto type = AchievementsData::FromName(achievement)) AchievementsData::Unlock(*type);
  else engine::Log::Warning("No achievement named \"" + achievement + "\"");
}

// Writes `out` only when it returns true, so a caller must not read it after false. The avatar and
// unit enums are matched case by case, since the names differ: FLETCHAN becomes ARCHER. A stored
// value outside the listed cases falls through to the last false.
bool BattleHooks::GetAvatarType(Unit::Type& out) {
  switch (TournamentData::GetAvatarType()) {
    case TournamentData::NONE: return false;
    case TournamentData::MINER: out = Unit::MINER; return true;
    case TournamentData::BLADEKIN: out = Unit::BLADEKIN; return true;
    case TournamentData::FLETCHAN: out = Unit::ARCHER; return true;
    case TournamentData::HOPLAN: out = Unit::HOPLAN; return true;
    case TournamentData::HEXMAR: out = Unit::HEXMAR; return true;
    case TournamentData::GIANT: out = Unit::GIANT; return true;
  }
  return false;
}

bool BattleHooks::EscapeKeyDown() { return engine::Input::BackKeyDown(); }

Unit* BattleHooks::UnitUnderDirectControl() {
  Game* game = Game::instance;
  // Null before a game exists, while it has no friendly team, or when that team's UnitSelected
  // gives none.
  return game && game->friendlyTeam ? game->friendlyTeam->UnitSelected() : nullptr;
}

}  // namespace veloria
