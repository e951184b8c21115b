// The new-enemy alerts of a night: when an undead kind not yet announced in this run comes
// onto the field, a button appears on the HUD's alert strip; tapping it opens a pop-up that
// describes the kind and pauses the battle until it is closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "game/units/Unit.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class EndlessRotlingsNewUnitMenu : public engine::Component, public engine::SingleInstance<EndlessRotlingsNewUnitMenu> {
 public:
  struct UnitData {
    Unit::Type type = Unit::ZOMBIE;
    std::string title, description, points, titleCh, descriptionCh, pointsCh;
  };
  std::vector<UnitData> units;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::Text* points = nullptr;

  void OnCreate() override;
  void Show(Unit::Type type);
  // Closes the pop-up; the battle goes on unless the pause menu or the shop is still up.
  void Hide();
  UnitData GetNewUnitData(Unit::Type type) const;
  static std::vector<UnitData> DefaultUnits();
};

class EndlessRotlingAlertManager : public engine::Component {
 public:
  EndlessRotlingsNewUnitMenu* newUnitMenu = nullptr;
  std::vector<engine::SceneObject*> alerts;  // the alert buttons, in strip order

  void OnStart() override;
  // Announces the first kind that is due, in the alert order, on the first free button.
  void Check();
  static bool IsDue(Unit::Type type);
  void Open(engine::SceneObject& alert, Unit::Type type);

  // Builds the strip and the pop-up on the HUD's canvas (once per battle).
  static EndlessRotlingAlertManager* AttachTo(engine::SceneObject& hudCanvas);
};

}  // namespace veloria
