// The pictures of the battle items, drawn in code and named as the shop catalogue names them
// ("item_bladekin_rage"): the item bar's cards and the shop's cards show the same picture.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace veloria {

// The item's picture; an unknown name gives a plain gem so a card is never empty.
engine::SpriteRef ItemIcon(const std::string& image);
// The gem of the balance read-outs and prices.
engine::SpriteRef GemIcon();

}  // namespace veloria
