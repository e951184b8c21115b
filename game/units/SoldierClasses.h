// Registers the spear soldier, wizard, minion, healer and giant classes with the unit loader,
// and the effect classes of their effects ("Spear", "GroundSlam", "LazerBeam",
// "ConversionChannel", "SpellFlash"). Run before the unit and effect folders load.
#pragma once

namespace veloria {

void RegisterSpecialUnitClasses();

}  // namespace veloria
