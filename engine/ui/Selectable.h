// What buttons and toggles share: an interactable switch and a visible look for each state
// (normal, hover, pressed, disabled) laid over the target graphic as a tint and, when the
// object has an Animator, played as its states "Normal", "Highlighted", "Pressed", "Disabled".
#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class SelectionState { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };

class Selectable : public Component, public PointerHandler {
 public:
  // The graphic that shows the state (the graphic on the same object when none is set).
  Graphic* targetGraphic = nullptr;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  SelectionState state() const { return state_; }
  // Held: a finger went down on it and is still over it.
  bool IsPressed() const { return state_ == SelectionState::PRESSED; }
  static const char* StateName(SelectionState state);
  // Keyboard focus shows as the highlighted look (set by the keyboard navigation).
  void SetFocused(bool focused);
  bool focused() const { return focused_; }

  uint32_t pointerEvents() const override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  void OnEnable() override;
  void OnStart() override { Refresh(); }
  void OnDisable() override;

 protected:
  void Refresh();

 private:
  bool interactable_ = true;
  bool focused_ = false;
  SelectionState state_ = SelectionState::NORMAL;
  int pressFinger_ = -1;
  std::set<int> inside_;
};

}  // namespace engine
