/*
 * Spends a fixed stock of items for the two armies with no player involved. Update runs every
 * frame but lets a check through only when the game clock passes nextCheck_. Consider then walks
 * the items in order and asks the cheap questions first: stock left, spell not running,
 * Spell::MayCast, WouldHelp. SpellCasting::Cast does the work, and only its success lowers the
 * stock. Stocks are kept per team address.
 */
#include "game/items/ItemAutoplay.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/items/Spell.h"
#include "game/items/SpellCasting.h"
#include "game/items/TurretPower.h"

namespace veloria {

namespace {

bool Fighting(const Unit* u) { return u && !u->IsDead() && u->IsMilitaryUnit(); }

bool EnemyOnField(const Team& team) {
  if (!team.enemyTeam) return false;
  for (const Unit* u : team.enemyTeam->units)
    if (Fighting(u)) return true;
  return false;
}

// Distance is measured along x alone and must be strictly less than reach: with a reach of 10, a
// soldier at 5 counts for a foe at 14.9 but not for one at 15.
bool TypeNearEnemy(const Team& team, Unit::Type type, float reach) {
  if (!team.enemyTeam) return false;
  for (const Unit* own : team.units) {
    if (!own || own->IsDead() || own->type != type) continue;
    for (const Unit* foe : team.enemyTeam->units)
      if (Fighting(foe) && std::fabs(foe->x() - own->x()) < reach) return true;
  }
  return false;
}

}  // namespace

ItemAutoplay::ItemAutoplay(int itemsEach, bool friendlyCasts) : itemsEach_(itemsEach), friendlyCasts_(friendlyCasts) {}

bool ItemAutoplay::WouldHelp(ShopData::Item item, const Team& team) {
  using Item = ShopData::Item;
  switch (item) {
    case Item::MINER_GOLD_RUSH: return team.NumberOfUnitsOfType(Unit::MINER) > 0;
    case Item::BLADEKIN_RAGE: return TypeNearEnemy(team, Unit::BLADEKIN, ENGAGE_REACH);
    case Item::HOPLAN_MADNESS: return TypeNearEnemy(team, Unit::HOPLAN, ENGAGE_REACH);
    case Item::STATUE_TURRET: {
      // The thresholds are the class's initial values (1000 health, range 8), not those of the
      // item's template.
      const TurretPower defaults;
      const Unit* statue = team.statue;
      if (!statue || !team.enemyTeam) return false;
      if (statue->maxHealth - statue->health >= defaults.healthIncrease) return true;
      for (const Unit* foe : team.enemyTeam->units)
        if (Fighting(foe) && std::fabs(foe->x() - statue->x()) < defaults.attackRange) return true;
      return false;
    }
    default: return EnemyOnField(team);
  }
}

int ItemAutoplay::Stock(const Team& team, ShopData::Item item) const {
  // A team gets its entry at its first check; until then the full starting stock is reported.
  auto it = stock_.find(&team);
  return it == stock_.end() ? itemsEach_ : it->second[static_cast<size_t>(item)];
}

void ItemAutoplay::Update(Game& game) {
  if (itemsEach_ <= 0 || game.winningTeam || !game.friendlyTeam || !game.enemyTeam) return;
  const double now = engine::Clock::Now();
  if (now < nextCheck_) return;
  nextCheck_ = now + CHECK_SECONDS;
  if (friendlyCasts_) Consider(*game.friendlyTeam);
  Consider(*game.enemyTeam);
}

void ItemAutoplay::Consider(Team& team) {
  auto [it, added] = stock_.try_emplace(&team);
  if (added) it->second.fill(itemsEach_);
  auto& stock = it->second;
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    const auto item = static_cast<ShopData::Item>(i);
    if (stock[static_cast<size_t>(i)] <= 0 || team.IsSpellActive(ShopData::ItemName(item))) continue;
    if (!Spell::MayCast(item, team) || !WouldHelp(item, team)) continue;
    // A failed cast costs no stock, and the loop goes on to the next item.
    if (!SpellCasting::Cast(item, team)) continue;
    --stock[static_cast<size_t>(i)];
    return;  // one item per side per check, as a player's hand would
  }
}

}  // namespace veloria
