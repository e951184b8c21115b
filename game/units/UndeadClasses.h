// Registers the undead class with the unit loader and the effects of the night: "DirtRise"
// (earth thrown up where a riser breaks the ground) and "Lightning" (one bolt of the storm).
// Run before the unit and effect folders load.
#pragma once

namespace veloria {

void RegisterUndeadClasses();

}  // namespace veloria
