// A level that decides nothing by itself: no statue rule, no last-man rule. The battle ends
// only through what the level's scene or a mode does (or not at all, as a free-play arena).
#pragma once

#include "game/battle/Level.h"

namespace veloria {

class ArenaLevel : public Level {
 public:
  void UpdateWinCondition() override {}
};

}  // namespace veloria
