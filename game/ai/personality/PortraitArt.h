// An opponent's portrait: a head and shoulders drawn from its few words of look (skin, hair,
// eyes, shirt, one accessory, a mouth), for the speech bubble, the ladder's cards and boards.
#pragma once

#include "engine/ui/Sprite.h"
#include "game/ai/personality/Personality.h"

namespace veloria {

// The bust in a 100 x 100 design box (y up) on its round backdrop.
engine::SpriteRef PortraitSprite(const PortraitLook& look);

}  // namespace veloria
