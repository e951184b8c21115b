// The armory: upgrade points bought into the fifteen upgrades, one box per upgrade with its
// bar, the description of the box picked, the points left and the ways on to the map, the
// shop or the next battle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

// The parts of a box that change once its upgrade is complete.
class UpgradeBox : public engine::Component {
 public:
  std::vector<engine::SceneObject*> disableOnceUpgraded;
  std::vector<engine::SceneObject*> enableOnceUpgraded;
  std::vector<engine::Image*> fills;  // the images tagged "UpgradeFill"

  void SetUpgraded(bool skipAnimation);
};

class ArmoryMenu : public engine::Component {
 public:
  struct UpgradeButton {
    engine::Button* button = nullptr;
    std::string upgrade;
    int minLevel = 0;  // offered once the campaign level is above it
  };

  engine::Text* description = nullptr;
  engine::Text* title = nullptr;
  engine::Text* upgradePoints = nullptr;
  std::string selectedItem;
  engine::Button* endlessRotlingsBarricadeUpgrade = nullptr;
  // The figures of the army, dressed by the bought levels.
  struct Figure {
    std::string family;  // "miner", "fletchan", "hoplan", "hexmar", "giant", ...
    engine::SceneObject* object = nullptr;
    std::function<void()> dress;
  };
  std::vector<Figure> figures;
  std::vector<UpgradeButton> upgradeButtons;
  engine::SceneObject* youHavePointsLeftToSpend = nullptr;
  engine::SceneObject* descPanel = nullptr;
  engine::SceneObject* notEnoughPanel = nullptr;  // carries a NotEnoughPanel
  void ShowNotEnough();
  void HideNotEnough();

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;

  void SelectUpgrade(const std::string& upgrade);
  void Upgrade();
  void ReadyButton();
  void MapButton();
  void ShopButton();
  void BackButton();
  static bool IsFullyUpgraded(const std::string& upgrade);
  // The bar of a box: the free first sword level does not count.
  static float UpgradeFill(const std::string& upgrade);
  void UpdateUpgradeProgress(const std::string& selected);
  void ShowUnitsAndUpgradesForLevel();

 private:
  void SetButtonStates();
  void CheckUpgradeAchievements();
  void SetSlots();
  void Redraw();
};

}  // namespace veloria
