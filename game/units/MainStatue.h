// The player's statue: a statue that also shows the player's statue upgrades — a crown for
// the "statue_income" level and a bigger size for the "statue_health" level (also in the
// armory's preview).
#pragma once

#include <vector>

#include "game/units/Statue.h"

namespace veloria {

class MainStatue : public Statue {
 public:
  std::vector<engine::SceneObject*> crowns;  // index i shows income level i + 1
  float scaleIncreasePerLevel = 0.1f;

  void Init(Team* team) override;
  void SetUpgrades();
  void SetScaleForUpgradeMenu();

  static void RegisterClass();

 protected:
  bool IsMain() const override { return true; }

 private:
  float UpgradeScale() const;
  bool hasCrownArt_ = false;
};

}  // namespace veloria
