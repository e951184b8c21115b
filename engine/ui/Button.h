// A button: a tap on it while it is interactable calls its click listeners. Its held state
// (pressed and still under the finger) is what the direct-control panels read.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // The screen's way back: the Escape key presses it (see KeyboardNavigation).
  bool isCancelButton = false;

  // A click from code (the tutorial, the scripted player).
  void Press() {
    if (interactable() && IsActiveAndEnabled()) onClick.Invoke();
  }
  void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
