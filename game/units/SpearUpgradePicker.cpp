/*
 * Activates the spear whose index equals the given level; an out-of-range level hides them all.
 */
#include "game/units/SpearUpgradePicker.h"

#include "engine/core/SceneObject.h"

namespace veloria {

void SpearUpgradePicker::SetSpear(int upgradeLevel) {
  for (size_t i = 0; i < spears.size(); ++i)
    if (spears[i]) spears[i]->SetActive(static_cast<int>(i) == upgradeLevel);
}

}  // namespace veloria
