// Selection states and their look.
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The returned names double as the animator state names that Refresh plays, so renaming one here
// changes which clip a button looks for.
const char* Selectable::StateName(SelectionState s) {
  switch (s) {
    case SelectionState::NORMAL: return "Normal";
    case SelectionState::HIGHLIGHTED: return "Highlighted";
    case SelectionState::PRESSED: return "Pressed";
    case SelectionState::DISABLED: return "Disabled";
  }
  return "Normal";
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Forgetting the press here means a button re-enabled under a finger still held down comes back
  // highlighted, not pressed.
  if (!interactable) pressFinger_ = -1;
  Refresh();
}

void Selectable::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  Refresh();
}

uint32_t Selectable::pointerEvents() const {
  return POINTER_DOWN | POINTER_UP | POINTER_CLICK | POINTER_ENTER | POINTER_EXIT;
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  pressFinger_ = e.fingerId;
  // The set absorbs a repeat of the enter event; without the finger in it, Refresh could not
  // choose PRESSED.
  inside_.insert(e.fingerId);
  Refresh();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  // Lifting some other finger leaves the press alone.
  if (e.fingerId == pressFinger_) pressFinger_ = -1;
  Refresh();
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
  inside_.insert(e.fingerId);
  Refresh();
}

void Selectable::OnPointerExit(const PointerEventData& e) {
  inside_.erase(e.fingerId);
  Refresh();
}

void Selectable::OnEnable() {
  pressFinger_ = -1;
  inside_.clear();
  Refresh();
}

void Selectable::OnDisable() {
  pressFinger_ = -1;
  inside_.clear();
  // Set directly, without Refresh, so the graphic and animator keep their last look until OnEnable
  // refreshes them.
  state_ = SelectionState::NORMAL;
}

void Selectable::Refresh() {
  // The order is the priority. If finger 0 presses and slides off, inside_ loses 0 and the look
  // falls to NORMAL (HIGHLIGHTED if focused), but pressFinger_ stays 0, so sliding back gives
  // PRESSED again.
  SelectionState s = !interactable_                                       ? SelectionState::DISABLED
                     : pressFinger_ >= 0 && inside_.count(pressFinger_)  ? SelectionState::PRESSED
                     : !inside_.empty() || focused_                      ? SelectionState::HIGHLIGHTED
                                                                         : SelectionState::NORMAL;
  state_ = s;
  Graphic* g = targetGraphic ? targetGraphic : GetComponent<Graphic>();
  if (g) {
    g->stateTint = s == SelectionState::DISABLED      ? disabledColor
                   : s == SelectionState::PRESSED     ? pressedColor
                   : s == SelectionState::HIGHLIGHTED ? highlightedColor
                                                      : normalColor;
  }
  if (auto* animator = GetComponent<Animator>()) {
    // The four state names always exist, so the held state reads as "Pressed" whatever clips
    // the designers gave the button.
    const char* name = StateName(s);
    if (!animator->HasState(name)) animator->AddState(name);
    // Refresh runs on every pointer event, so the name check keeps a state that is already current
    // from being played again.
    if (animator->CurrentStateName() != name) animator->Play(name);
  }
}

}  // namespace engine
