/*
 * Inspects a running world and gathers what is wrong as lines of text. Each Check walks the units,
 * then the two teams' gold, then the unit and effect pools. Errors, the check count and the
 * largest pool size build up over the watch's whole life, across battles.
 */
#include "soak/BattleWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/units/AssetCache.h"
#include "game/units/Unit.h"

namespace veloria::hardening {

void BattleWatch::Check(engine::World& world, const std::string& where) {
  ++checks_;
  // One report of each kind per battle is enough to find it again from the seed.
  auto report = [&](const std::string& what) {
    // The texts carry no measured values, so the same fault gives the same line on later checks
    // and is stored once; a new `where` makes it a new line.
    const std::string line = where + ": " + what;
    for (const std::string& e : errors_)
      if (e == line) return;
    errors_.push_back(line);
  };
  std::vector<Unit*> units;
  world.FindComponents<Unit>(units);
  for (const Unit* unit : units) {
    const engine::Vec3 p = unit->object().position();
    // isfinite rejects infinities as well as NaN, on each axis.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      report(std::string(Unit::TypeName(unit->type)) + " at a position that is not a number");
    if (!std::isfinite(unit->health)) report(std::string(Unit::TypeName(unit->type)) + " with a health that is not a number");
  }
  if (const Game* game = world.FindComponent<Game>()) {
    for (const Team* team : {game->friendlyTeam.get(), game->enemyTeam.get()})
      if (team && team->gold < 0) report(std::string(team == game->friendlyTeam.get() ? "friendly" : "enemy") + " gold below zero");
  }
  for (const auto& [type, pool] : AssetCache::units)
    if (pool) {
      // A high-water mark over all pools, kept even when the bound is respected.
      largestPool_ = std::max(largestPool_, pool->size());
      // The bound itself is allowed: 600 passes, 601 is reported.
      if (pool->size() > POOL_BOUND) report("the pool of " + std::string(Unit::TypeName(type)) + " grew past its bound");
    }
  for (const auto& [name, pool] : AssetCache::effects)
    if (pool) {
      largestPool_ = std::max(largestPool_, pool->size());
      if (pool->size() > POOL_BOUND) report("the pool of effect " + name + " grew past its bound");
    }
}

}  // namespace veloria::hardening
