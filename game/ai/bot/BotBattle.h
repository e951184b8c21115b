// A headless battle with the player's bot on the friendly side: the battle scene gets the
// player's HUD and input hub (as in the game, but unrecorded), the bot plays through them, and
// the level's own settings stand for the player's side (no mirroring of the enemy's).
#pragma once

#include "game/battle/BattleReport.h"

namespace veloria {

// Plays the battle of `options` with the bot leading the player's side. With options.items
// above 0 the player's item bar holds that many of every item, else what the current store's
// inventory holds; the bot spends them from that store (give it one of its own when the
// player's items must stay untouched). The enemy casts by the runner's item rule as before.
BattleReport RunBotBattle(AutoplayOptions options);

}  // namespace veloria
