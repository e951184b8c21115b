/*
 * Presses at most one button per frame, Enter before Escape, and ignores keys in the first frame
 * after the screen is enabled.
 */
#include "game/screens/campaign/EndScreenKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace veloria {

void EndScreenKeys::OnFrame() {
  if (justShown_) {
    justShown_ = false;
    return;
  }
  if (onEnter && (engine::Input::GetKeyDown("Return") || engine::Input::GetKeyDown("Keypad Enter"))) {
    onEnter->Press();
    return;
  }
  if (onEscape && engine::Input::BackKeyDown()) onEscape->Press();
}

}  // namespace veloria
