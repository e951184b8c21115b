/*
 * Turns key presses into a focus that moves between controls and into presses of those controls.
 * Once per frame the input is read: a pointer press drops the focus, while a key leads to a fresh
 * list of reachable controls, which is then searched, stepped through or measured by distance. The
 * focus is kept as a component id rather than a pointer and looked up again when needed, so a
 * control may be destroyed while it has the focus. Scopes form a stack in which the last active
 * one limits the list.
 */
#include "engine/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Other kinds of Selectable are left out even when they are active and interactable.
bool Reachable(const Selectable& s) {
  if (!s.IsActiveAndEnabled() || !s.interactable()) return false;
  return dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s) || dynamic_cast<const TextField*>(&s);
}

// A control without a screen rectangle counts as sitting at the bottom-left corner, so it still
// gets a place in the order.
Vec2 Centre(const Selectable& s) {
  UiRect r;
  return UiLayout::ScreenRect(s.object(), r) ? r.centre() : Vec2{0, 0};
}

}  // namespace

Selectable* KeyboardNavigation::focused() const {
  if (focusId_ == 0 || !world_.IsComponentAlive(focusId_)) return nullptr;
  // Being alive is not enough: a control that is disabled or outside the current scope gives none
  // here, although focusId_ still holds its id.
  for (auto* s : Candidates(ui_))
    if (s->id() == focusId_) return s;
  return nullptr;
}

void KeyboardNavigation::SetFocus(Selectable* selectable) {
  uint64_t next = selectable ? selectable->id() : 0;
  if (next == focusId_) return;
  std::vector<Selectable*> all;
  // The old control is searched for by id because it may be gone, in which case nothing matches
  // and nothing is called on it.
  world_.FindComponents(all, true);
  for (auto* s : all)
    if (s->id() == focusId_) s->SetFocused(false);
  focusId_ = next;
  if (selectable) selectable->SetFocused(true);
}

void KeyboardNavigation::AddScope(KeyboardScope& scope) {
  // Removing it first avoids a duplicate and moves a scope that is added again to the end, where
  // it counts as the newest.
  RemoveScope(scope);
  scopes_.push_back(&scope);
}

void KeyboardNavigation::RemoveScope(KeyboardScope& scope) {
  scopes_.erase(std::remove(scopes_.begin(), scopes_.end(), &scope), scopes_.end());
}

std::vector<Selectable*> KeyboardNavigation::Candidates(const UiSystem& ui) const {
  std::vector<Selectable*> found, out;
  const KeyboardScope* scope = nullptr;
  for (auto it = scopes_.rbegin(); it != scopes_.rend() && !scope; ++it)
    if ((*it)->IsActiveAndEnabled()) scope = *it;
  if (scope) {
    scope->object().GetComponentsInChildren<Selectable>(found);
  } else {
    for (const Canvas* canvas : ui.canvases()) {
      if (canvas->mode != CanvasMode::SCREEN || !canvas->keyboardNavigation || !canvas->receivesInput ||
          !canvas->IsActiveAndEnabled())
        continue;
      canvas->object().GetComponentsInChildren<Selectable>(found);
    }
  }
  // When one listed canvas lies below another, the same control can be found twice, and Tab would
  // then stop on it twice.
  for (auto* s : found)
    if (Reachable(*s) && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  // Reading order: rows from the top of the screen (bottom-left pixels, so larger y first),
  // buttons within a row from the left. Centres within 12 pixels count as one row.
  std::vector<std::pair<Vec2, Selectable*>> keyed;
  for (auto* s : out) keyed.emplace_back(Centre(*s), s);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (std::fabs(a.first.y - b.first.y) > 12) return a.first.y > b.first.y;
    return a.first.x < b.first.x;
  });
  out.clear();
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

// A text field is reachable but matches neither case, so Enter does nothing to it here.
void KeyboardNavigation::Activate(Selectable& selectable) {
  if (auto* button = dynamic_cast<Button*>(&selectable)) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(&selectable)) {
    toggle->SetIsOn(!toggle->isOn());
  }
}

void KeyboardNavigation::Step(const std::vector<Selectable*>& candidates, int by) {
  Selectable* current = focused();
  auto it = std::find(candidates.begin(), candidates.end(), current);
  // With no focus in the list, Tab starts at the first control and Shift+Tab at the last. The list
  // must not be empty, which Frame checks beforehand.
  if (it == candidates.end()) {
    SetFocus(by > 0 ? candidates.front() : candidates.back());
    return;
  }
  const int n = static_cast<int>(candidates.size());
  const int i = static_cast<int>(it - candidates.begin());
  // The remainder of a negative number is negative in C++, hence the added n: with 5 controls,
  // going back from 0 gives -1, then 4, the last one.
  SetFocus(candidates[static_cast<size_t>(((i + by) % n + n) % n)]);
}

void KeyboardNavigation::Move(const std::vector<Selectable*>& candidates, Vec2 direction) {
  Selectable* current = focused();
  if (!current) {
    SetFocus(candidates.front());
    return;
  }
  const Vec2 from = Centre(*current);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (auto* s : candidates) {
    if (s == current) continue;
    const Vec2 d = Centre(*s) - from;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;  // not in that direction
    // The direction has length 1, so this is the sideways distance in pixels. Going right, a
    // button 100 ahead scores 100, while one 60 ahead and 40 to the side scores 60 + 100 = 160 and
    // loses.
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Straight ahead beats a nearer button off to the side.
    const float score = along + 2.5f * across;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) SetFocus(best);
}

void KeyboardNavigation::Frame() {
  if (Input::GetMouseButtonDown(Input::LEFT_BUTTON)) {
    ClearFocus();
    return;
  }
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::BEGAN) {
      ClearFocus();
      return;
    }
  const bool up = Input::GetKeyDown("Up"), down = Input::GetKeyDown("Down");
  const bool left = Input::GetKeyDown("Left"), right = Input::GetKeyDown("Right");
  const bool tab = Input::GetKeyDown("Tab");
  const bool enter = Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter");
  const bool escape = Input::GetKeyDown("Escape");
  // This also keeps the list from being built on idle frames while nothing has the focus.
  if (!(up || down || left || right || tab || enter || escape)) {
    // A focused button that went away (its dialog closed) leaves no highlight behind.
    if (focusId_ && !focused()) ClearFocus();
    return;
  }
  const std::vector<Selectable*> candidates = Candidates(ui_);
  if (candidates.empty()) return;
  // Only one action runs per frame, Escape first, then Enter, Tab and the arrows. Escape ends the
  // frame even when no cancel button is found.
  if (escape) {
    for (auto* s : candidates)
      if (auto* b = dynamic_cast<Button*>(s); b && b->isCancelButton) {
        b->Press();
        break;
      }
    return;
  }
  if (enter) {
    if (Selectable* f = focused()) Activate(*f);
    return;
  }
  if (tab) {
    const bool back = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    Step(candidates, back ? -1 : 1);
    return;
  }
  // Bottom-left pixels: up is +y.
  Move(candidates, up ? Vec2{0, 1} : down ? Vec2{0, -1} : left ? Vec2{-1, 0} : Vec2{1, 0});
}

}  // namespace engine
