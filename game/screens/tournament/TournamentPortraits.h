// The faces of the tournament: an opponent's bust, the player's avatar as the soldier it stands
// for, and the crown the champion wins. All are vector sprites
// made in code, so the ladder's 31 cards need no picture files.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace veloria {

namespace tournament {

// The avatar ("Miner" … "Giant") as a soldier's face with its gear.
engine::SpriteRef AvatarSprite(const std::string& avatar);
// The portrait of an entrant by its type name ("PLAYER" draws the chosen avatar).
engine::SpriteRef EntrantSprite(const std::string& type, const std::string& avatar);
// A crown in the difficulty's colour (0 gold, 1 silver-blue, 2 ruby); `dim` for one not yet won.
engine::SpriteRef CrownSprite(int difficulty, bool dim = false);

}  // namespace tournament
}  // namespace veloria
