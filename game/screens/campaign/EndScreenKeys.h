// The battle's end screens by keyboard: the battle HUD keeps its keys for shortcuts, so its
// end screens answer Enter (and Escape where there is a second way out) themselves.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace veloria {

class EndScreenKeys : public engine::Component {
 public:
  engine::Button* onEnter = nullptr;
  engine::Button* onEscape = nullptr;

  // The key that brought this screen up must not also press its button.
  void OnEnable() override { justShown_ = true; }
  void OnFrame() override;

 private:
  bool justShown_ = false;
};

}  // namespace veloria
