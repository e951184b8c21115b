// The army standing in the armory, dressed in what the campaign has bought: each figure is a
// rig like the soldier's, dressed by a hidden instance of that soldier's template (which knows
// which sword, helmet or bag each level means).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/screens/campaign/ArmoryMenu.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

struct ArmoryFigureLook {
  const char* unit;    // template name under "Units/"
  const char* family;  // which level shows it (see ArmoryMenu::ShowUnitsAndUpgradesForLevel)
  bool castleArcher = false;
  engine::Vec2 position;  // world units in front of the screen camera
  float scale = 1;
};

// The figure, or one without an object when the template or its rig is missing.
ArmoryMenu::Figure MakeArmoryFigure(engine::World& world, engine::SceneObject& hiddenUnits, const ArmoryFigureLook& look);

}  // namespace veloria
