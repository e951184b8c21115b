// "Leave Veloria?": the main menu's quit button asks before the program ends.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class ExitPanel : public engine::Component {
 public:
  static ExitPanel& Build(engine::SceneObject& parent);

  void ShowPanel();
  void HidePanel();
  // The quit button: the host may show something first; then the panel asks.
  void QuitGame();
  // The panel's yes: the program ends.
  void Quit();
};

}  // namespace veloria
