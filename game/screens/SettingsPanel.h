// The desktop settings, opened from the main menu and the pause menu: music and sound
// effects, fullscreen, the window size and the language. Every change is stored at once and
// carried out at once (the mixer, the window, every text on screen).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace veloria {

class SettingsPanel : public engine::Component {
 public:
  engine::Toggle* toggleMusic = nullptr;
  engine::Toggle* toggleEffects = nullptr;
  engine::Toggle* toggleFullscreen = nullptr;
  engine::Text* sizeText = nullptr;
  engine::Button* closeButton = nullptr;

  // The panel as a hidden dialog under `parent`; shown with ShowPanel.
  static SettingsPanel& Build(engine::SceneObject& parent);

  void ShowPanel();
  void HidePanel();

  // The switches show what is stored whenever the panel opens.
  void OnEnable() override;
};

}  // namespace veloria
