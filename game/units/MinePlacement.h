// Where the mines of a battle lie: four per side in the standard layout, two in the limited
// one, sixteen in the middle of the field for a gold rush, none when the level has no gold.
// Run once by the battle's start-up (Game.InitMines).
#pragma once

#include "engine/core/Math.h"

namespace engine {
struct Template;
}

namespace veloria {

class Game;
class Mine;
class Team;

class MinePlacement {
 public:
  static constexpr const char* MINE_TEMPLATE = "Gold";

  static void InitMines(Game& game);
  static void InitMinesForATeam(Game& game, Team& team);
  static void InitMinesForGoldRush(Game& game);
  // A mine at `position`, its x slanted with the team's ranks when a team is given.
  static Mine* InitMine(Game& game, engine::Vec2 position, const Team* team);
  // y of a depth fraction (0 the far edge, 1 the near edge).
  static float DepthY(float fraction);
};

}  // namespace veloria
