// On the thrown spear: shows the spear model of the armory's spear level and hides the others.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class SpearUpgradePicker : public engine::Component {
 public:
  std::vector<engine::SceneObject*> spears;  // one model per upgrade level

  void SetSpear(int upgradeLevel);
};

}  // namespace veloria
