#include "game/items/Spell.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"

namespace veloria {

float Spell::Now() { return static_cast<float>(engine::Clock::Now()); }

void Spell::Init(Team& casting) {
  team = &casting;
  // Until its first frame the spell counts as just cast, so a card asked at once shows it full.
  castTime = Now();
  casting.spells[ShopData::ItemName(item)] = this;
  if (onCast) onCast(*this);
}

float Spell::GetCooldownRatioRemaining() const {
  if (cooldown <= 0) return 0;
  return std::clamp(1 - (Now() - castTime) / cooldown, 0.0f, 1.0f);
}

bool Spell::MayCast(ShopData::Item item) {
  Game* game = Game::instance;
  return game && game->friendlyTeam && MayCast(item, *game->friendlyTeam);
}

bool Spell::MayCast(ShopData::Item item, const Team& team) {
  switch (item) {
    case ShopData::Item::MINER_GOLD_RUSH: return team.NumberOfUnitsOfType(Unit::MINER) > 0;
    case ShopData::Item::BLADEKIN_RAGE: return team.NumberOfUnitsOfType(Unit::BLADEKIN) > 0;
    case ShopData::Item::HOPLAN_MADNESS: return team.NumberOfUnitsOfType(Unit::HOPLAN) > 0;
    default: return true;
  }
}

Team* Spell::LiveTeam() const {
  Game* game = Game::instance;
  if (!game || !team) return nullptr;
  return team == game->friendlyTeam.get() || team == game->enemyTeam.get() ? team : nullptr;
}

void Spell::OnStart() {
  castTime = Now();
  Begin();
}

void Spell::OnFrame() {
  if (GetCooldownRatioRemaining() <= 0 && !object().IsPendingDestroy()) world().Destroy(object());
}

void Spell::OnDestroy() {
  // A spell cast again in the frame this one ends has already taken the entry: leave it.
  Team* live = LiveTeam();
  if (!live) return;
  auto it = live->spells.find(ShopData::ItemName(item));
  if (it != live->spells.end() && it->second == this) live->spells.erase(it);
}

}  // namespace veloria
