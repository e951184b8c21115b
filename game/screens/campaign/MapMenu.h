// The read-outs and ways out of the campaign map: the gem balance and unspent upgrade points
// with their reminders, and the buttons to the armory, the shop and the main menu.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class MapMenu : public engine::Component {
 public:
  static constexpr int GEMS_NOTICE_FROM = 20;

  engine::Text* gemsText = nullptr;
  engine::Text* upgradePointsText = nullptr;
  // "Level 3 (Normal)", or the finished campaign's note.
  engine::Text* progressText = nullptr;
  engine::SceneObject* gemsToSpendNotification = nullptr;
  engine::SceneObject* upgradePointsToSpendNotification = nullptr;

  void OnStart() override;
  void OnPhysicsStep() override { Refresh(); }
  void OnFrame() override;
  // The read-outs; also drawn while the clock is stopped (menus run at time scale 0).
  void Refresh();

  void LoadArmory();
  void LoadShop();
  void Back();
};

// The level buttons of a finished campaign: one on every map point, each picking that level
// for the flag and the next battle.
class CampaignFinishedMap : public engine::Component {
 public:
  engine::SceneObject* buttonPrefab = nullptr;
  engine::SceneObject* mapPoints = nullptr;
  engine::SceneObject* flag = nullptr;

  void OnStart() override;
  static void SelectLevel(int levelIndex);
};

}  // namespace veloria
