// Where a barricade stands: one in the middle of the field, facing like the enemy, when the
// level has barricades or one was bought for this night of the night-survival mode. Run once
// by the battle's start-up (Game.InitBarricades).
#pragma once

#include <functional>

namespace veloria {

class Game;
class Team;
class Unit;

class BarricadePlacement {
 public:
  // EndlessRotlingsData.hasBarricade, read and cleared (one barricade per purchase). The
  // night-survival store plugs itself in here; none means no bought barricade.
  static inline std::function<bool()> takeBoughtBarricade;

  static void InitBarricades(Game& game);
  static Unit* InitBarricade(Game& game, const Team& team);
};

}  // namespace veloria
