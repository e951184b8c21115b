/*
 * Forwards each battle hook to the skirmish class that does the work and keeps no state of its
 * own; the caller owns the commander it gets.
 */
#include "game/ai/TeamAiHooks.h"

#include "game/ai/TeamAi.h"
#include "game/units/BarricadePlacement.h"
#include "game/units/CastleArchers.h"
#include "game/units/MinePlacement.h"

namespace veloria {

void SkirmishHooks::CreateCastleArchers(Team& team) { CastleArchers::CreateFor(team); }

void SkirmishHooks::UpdateCastleArchers(Team& team) {
  // An army for which no archers are found is skipped.
  if (CastleArchers* archers = CastleArchers::For(team)) archers->Update();
}

std::unique_ptr<TeamCommander> SkirmishHooks::CreateTeamAi(Team& team) { return std::make_unique<TeamAi>(team); }

void SkirmishHooks::InitMines(Game& game) { MinePlacement::InitMines(game); }

void SkirmishHooks::InitBarricades(Game& game) { BarricadePlacement::InitBarricades(game); }

}  // namespace veloria
