// How an item becomes a spell: from the player's item bar (consuming one from the inventory),
// from a computer commander (no inventory) and from the battle runner's stock. Every way looks
// up the item's template first, so a missing template never costs the player an item.
#pragma once

#include "game/progress/ShopData.h"

namespace veloria {

class Spell;
class Team;

namespace SpellCasting {

// A new spell of the item for the army, made from its template and registered; none when the
// battle has no template for the item.
Spell* Cast(ShopData::Item item, Team& team);
bool HasTemplate(ShopData::Item item);

enum class PlayerCast {
  CAST,         // consumed one, the spell runs; "SpellActivate" played
  REFUSED,      // the battle is decided: nothing, no sound
  NOT_ALLOWED,  // no soldier for the boost: "Error"
  NO_TEMPLATE,  // nothing to cast: "Error", nothing consumed
  NONE_OWNED,   // the inventory is empty: "Error"; the shop button should blink
  NOT_CONSUMED, // the store refused although some are owned: nothing
};
// The player's cast for the friendly army; `cast` receives the new spell.
PlayerCast FromInventory(ShopData::Item item, Spell** cast = nullptr);

// A computer commander's cast for its army: skipped while the item is active, when there is no
// template or when the spell's own rule says no.
Spell* ForComputer(ShopData::Item item, Team& team);

}  // namespace SpellCasting

}  // namespace veloria
