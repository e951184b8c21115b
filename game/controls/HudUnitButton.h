// What a build button shows of its soldier type's build queue: how many are waiting, how far
// the one at the head of the queue has come (a timer running from full to empty), and the
// cancel button that takes back the newest one of that type.
#pragma once

#include "engine/core/Component.h"
#include "game/units/Unit.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace veloria {

class HudUnitButton : public engine::Component {
 public:
  engine::Image* buildTimer = nullptr;
  engine::Text* queueCount = nullptr;
  engine::Button* cancelButton = nullptr;
  Unit::Type unitType = Unit::MINER;
  engine::Text* cost = nullptr;
  bool hasLoadedUnitTypeBuildTime = false;
  int numToShow = 0;
  // How many times the count text was written (the count is rewritten only when it changes).
  int queueCountWrites = 0;

  void CancelButton();
  void OnFrame() override;
};

}  // namespace veloria
