// Menus without a mouse: the arrow keys move the focus to the nearest button in that
// direction, Tab and Shift+Tab walk the buttons in reading order, Enter presses the focused
// one and Escape presses the screen's back button. It works on every interactable button,
// toggle and text field of the screen canvases (a canvas can opt out, as the battle HUD does, whose keys are
// shortcuts), kept inside the front-most KeyboardScope while one shows. A mouse press or a
// touch drops the focus, so the two ways of playing never fight over the highlight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class KeyboardScope;
class Selectable;
class SceneObject;
class UiSystem;
class World;

class KeyboardNavigation {
 public:
  KeyboardNavigation(World& world, UiSystem& ui) : world_(world), ui_(ui) {}

  // Reads this frame's keys (after the pointers were processed).
  void Frame();

  // The focused control, or none.
  Selectable* focused() const;
  void SetFocus(Selectable* selectable);
  void ClearFocus() { SetFocus(nullptr); }

  // What the keys can reach now, in reading order (top to bottom, then left to right).
  std::vector<Selectable*> Candidates(const UiSystem& ui) const;

  void AddScope(KeyboardScope& scope);
  void RemoveScope(KeyboardScope& scope);

 private:
  void Move(const std::vector<Selectable*>& candidates, Vec2 direction);
  void Step(const std::vector<Selectable*>& candidates, int by);
  static void Activate(Selectable& selectable);

  World& world_;
  UiSystem& ui_;
  uint64_t focusId_ = 0;
  std::vector<KeyboardScope*> scopes_;
};

}  // namespace engine
