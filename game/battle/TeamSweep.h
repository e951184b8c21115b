// Blows that strike a whole army at once (a finale that fells every enemy soldier, a shock
// wave, the development keys): they walk a copy of the army's list, because a unit that dies
// leaves the list while the walk is still going.
#pragma once

#include <vector>

#include "game/battle/Team.h"

namespace veloria {

// Calls `strike` on every unit of `team` that `chosen` accepts, in list order as it stood
// when the sweep began.
template <class Chosen, class Strike>
void StrikeEveryUnit(const Team& team, Chosen chosen, Strike strike) {
  std::vector<Unit*> struck;
  for (Unit* u : team.units)
    if (u && chosen(*u)) struck.push_back(u);
  for (Unit* u : struck) strike(*u);
}

// Every soldier and miner of the team falls (its statue stands) and its build queue is cleared.
inline void KillEveryUnit(Team& team) {
  team.buildQueue.clear();
  team.numberOfUnitsInBuildQueues.clear();
  StrikeEveryUnit(team, [](const Unit& u) { return u.type != Unit::STATUE; },
                  [](Unit& u) { u.Kill(false, 1, false); });
}

}  // namespace veloria
