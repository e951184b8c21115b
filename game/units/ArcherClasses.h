// The archers' registrations: the unit class "Archer" (content/units/Archer*.json) and the
// effect classes "Arrow", "ArrowFlame" and "ArrowImpact" (content/effects). They must run
// before the content folders load.
#pragma once

namespace veloria {

void RegisterArcherClasses();

}  // namespace veloria
