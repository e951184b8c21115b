/*
 * Turns the level's gold distribution into mines on the field. InitMines picks the sides, the
 * layout functions work out x and depth, and InitMine creates the object and enters its Mine in
 * game.mines. Side layouts are measured from the castle along the team's direction, the gold rush
 * from the midpoint between the statues. The layout functions test the distribution type
 * themselves, so calling them in turn places just the matching layout.
 */
#include "game/units/MinePlacement.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/units/AssetCache.h"
#include "game/units/Mine.h"

namespace veloria {

float MinePlacement::DepthY(float f) {
  // Linear and not clamped: 0.5 gives the mean of the two edges.
  return Game::BATTLEFIELD_TOP + (Game::BATTLEFIELD_BOTTOM - Game::BATTLEFIELD_TOP) * f;
}

void MinePlacement::InitMines(Game& game) {
  Level* level = Level::instance;
  const GOLD_DISTRIBUTION_TYPE gold = level ? level->goldDistrubtionType : GOLD_DISTRIBUTION_TYPE::STANDARD;
  if (gold == GOLD_DISTRIBUTION_TYPE::NONE) return;
  if (game.friendlyTeam) InitMinesForATeam(game, *game.friendlyTeam);
  // The enemy gets mines of its own only in a standard level, or when there is no level at all;
  // the friendly side gets them in other level types too.
  const bool standardLevel = !level || level->levelType == LEVEL_TYPE::STANDARD;
  if (standardLevel && game.enemyTeam) InitMinesForATeam(game, *game.enemyTeam);
  InitMinesForGoldRush(game);
}

void MinePlacement::InitMinesForATeam(Game& game, Team& team) {
  Level* level = Level::instance;
  const GOLD_DISTRIBUTION_TYPE gold = level ? level->goldDistrubtionType : GOLD_DISTRIBUTION_TYPE::STANDARD;
  // Without a castle the distances count from x = 0.
  const float p = team.castle ? team.castle->position().x : 0;
  const float dir = static_cast<float>(team.direction);
  if (gold == GOLD_DISTRIBUTION_TYPE::STANDARD) {
    InitMine(game, {p + 10.5f * dir, DepthY(0.8f)}, &team);
    InitMine(game, {p + 10.5f * dir + 0.25f, DepthY(0.2f)}, &team);
    // A castle at -20 facing right puts this one at -6, and a castle at 20 facing left puts it at
    // 6, before the slant.
    InitMine(game, {p + 14 * dir, DepthY(0.5f)}, &team);
    InitMine(game, {p + 17.5f * dir, DepthY(0.8f)}, &team);
  } else if (gold == GOLD_DISTRIBUTION_TYPE::LIMITED) {
    InitMine(game, {p + 12 * dir, DepthY(0.6f)}, &team);
    // The layout's second mine at 22.5 from the castle, mirrored for the enemy (an unmirrored
    // +12 put the enemy's behind its own castle, outside the field).
    InitMine(game, {p + 22.5f * dir, DepthY(0.4f)}, &team);
  }
}

void MinePlacement::InitMinesForGoldRush(Game& game) {
  Level* level = Level::instance;
  if (!level || level->goldDistrubtionType != GOLD_DISTRIBUTION_TYPE::GOLD_RUSH) return;
  if (!game.friendlyTeam || !game.enemyTeam) return;
  // Statues at -30 and 20 give a middle of -5, so the first spot below starts out at -15.5.
  const float m = (game.friendlyTeam->StatueX() + game.enemyTeam->StatueX()) / 2;
  const Team* f = game.friendlyTeam.get();
  const Team* e = game.enemyTeam.get();
  struct Spot {
    float dx, depth;
    // Serves only to choose whose slant InitMine applies.
    const Team* team;
  };
  // Point-symmetric about the middle of the field.
  const Spot spots[] = {{-10.5f, 0.2f, f}, {-10.5f, 0.8f, f}, {10.5f, 0.2f, e}, {10.5f, 0.8f, e},
                        {-1.5f, 0.5f, f},  {1.5f, 0.5f, e},   {-1.5f, 0.2f, f}, {1.5f, 0.8f, e},
                        {-3.5f, 0.8f, f},  {3.5f, 0.2f, e},   {-3.5f, 0.2f, f}, {3.5f, 0.8f, e},
                        {-5.5f, 0.4f, f},  {5.5f, 0.7f, e},   {-4.8f, 0.7f, f}, {4.8f, 0.4f, e}};
  for (const Spot& s : spots) InitMine(game, {m + s.dx, DepthY(s.depth)}, s.team);
}

Mine* MinePlacement::InitMine(Game& game, engine::Vec2 position, const Team* team) {
  engine::World& world = game.world();
  engine::SceneObject* object = nullptr;
  if (AssetCache::instance && AssetCache::instance->gold)
    object = &world.Instantiate(*AssetCache::instance->gold);
  else
    object = world.Instantiate(MINE_TEMPLATE);
  // Only the lookup by name can come back null; the cached template yields a reference.
  if (!object) {
    engine::Log::Warning("No mine template \"Gold\"");
    return nullptr;
  }
  float x = position.x;
  if (team) x += team->GetXOffsetFromY(x, position.y);
  // z can stay 0 here because Mine::OnStart sets it from y.
  object->SetPosition({x, position.y, 0});
  Mine* mine = object->GetComponent<Mine>();
  if (mine) game.mines.push_back(mine);
  return mine;
}

}  // namespace veloria
