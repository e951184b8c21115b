// The one place the program sets the game up: every template and scene the game registers,
// in the order their classes need, and the battle's links to the modules around it (the
// commander, castle archers, mines, the input hub, sound).
#pragma once

namespace veloria {

// Every unit and effect class of every module, registered before any content file that names
// them loads. Safe to call more than once.
void RegisterGameClasses();

// Registers classes, templates (units, effects, levels, art) and scenes, and installs the
// game's battle hooks. Safe to call more than once.
void RegisterGame();

}  // namespace veloria
