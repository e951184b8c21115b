// The tournament's scene ("Tournament"), registered with the other menu scenes.
#pragma once

namespace veloria {

void RegisterTournamentScenes();

}  // namespace veloria
