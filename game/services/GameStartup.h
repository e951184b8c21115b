// The one place the program sets the game up: every template and scene the game registers,
// in the order their classes need, and the battle's links to the modules around it (the
// commander, castle archers, mines, the input hub, sound).
#pragma once

namespace veloria {

// Registers classes, templates (units, effects, levels, art) and scenes, and installs the
// game's battle hooks. Safe to call more than once.
void RegisterGame();

}  // namespace veloria
