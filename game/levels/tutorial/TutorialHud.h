// The parts of the battle HUD that guided levels drive: the message box that shows the
// level's tips and lessons, the arrow, the skip button of a lesson already seen, and the swipe
// hint (a hand that drags across the view).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class Hud;

// Shows the battle's message box while the level holds it up, with the text it was given.
class TutorialMessageView : public engine::Component {
 public:
  engine::SceneObject* plate = nullptr;
  engine::Text* text = nullptr;
  void OnLateFrame() override;
};

// The swipe hint's hand, going left to right across the middle of the view and back.
class SwipeHint : public engine::Component {
 public:
  engine::SceneObject* hand = nullptr;
  static constexpr float SWEEP_SECONDS = 1.6f;
  void OnFrame() override;
};

// Builds the parts under the HUD's canvas root and sets the HUD's fields for them.
void BuildTutorialHud(Hud& hud, engine::SceneObject& root);

}  // namespace veloria
