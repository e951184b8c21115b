// The battle's calls into the skirmish: castle archers made and run with each army, the
// computer commander, mines and barricades placed at start-up. Install it (BattleHooks::Set)
// where no other module's hooks are needed, or call the same functions from those hooks.
#pragma once

#include "game/battle/hooks/BattleHooks.h"

namespace veloria {

class SkirmishHooks : public BattleHooks {
 public:
  void CreateCastleArchers(Team& team) override;
  void UpdateCastleArchers(Team& team) override;
  std::unique_ptr<TeamCommander> CreateTeamAi(Team& team) override;
  void InitMines(Game& game) override;
  void InitBarricades(Game& game) override;
};

}  // namespace veloria
