// The pictures of the achievement screens, drawn in code: a medal per group of achievements
// (its colour and symbol tell first kills, finished campaigns, full upgrades, nights, avatars
// and crowns apart) and the tick of an unlocked one.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace veloria::screens {

engine::SpriteRef Tick();
// The emblem of an achievement picture path ("achievements_new/FULL"); the "Other" emblem for
// a path that is none of ours.
engine::SpriteRef AchievementEmblem(const std::string& picturePath);

}  // namespace veloria::screens
