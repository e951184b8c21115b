// Toggles and exclusive toggle groups.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) {
    // An unchanged value tells no listener, but the checkmark is still brought into line.
    ShowCheckmark();
    return;
  }
  // The refusal needs both the group and this toggle active, so a disabled group or a hidden
  // toggle can be switched off freely.
  if (group_ && group_->IsActiveAndEnabled() && IsActiveAndEnabled() && !on && !group_->allowSwitchOff) {
    bool othersOn = false;
    for (auto* t : group_->toggles())
      if (t != this && t->isOn()) othersOn = true;
    if (!othersOn) return;  // the group keeps one toggle on
  }
  // Set before the group is told: when B replaces A, A's own SetIsOn(false) looks for another
  // toggle that is on and must find B. A's listeners hear false before B's hear true.
  isOn_ = on;
  ShowCheckmark();
  if (on && group_ && group_->IsActiveAndEnabled()) group_->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group_) {
    group_->Register(*this);
    // A toggle that joins while on wins over the others, which go off without telling their
    // listeners.
    if (isOn_) group_->NotifyToggleOn(*this, false);
  }
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!interactable() || !IsActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::OnStart() {
  Selectable::OnStart();
  ShowCheckmark();
}

// Leaving the group keeps it from holding a pointer to a destroyed toggle.
void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::ShowCheckmark() {
  if (checkmark && checkmark->activeSelf() != isOn_) checkmark->SetActive(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &toggle), toggles_.end());
}

void ToggleGroup::OnDestroy() {
  // SetGroup(nullptr) calls back into Unregister, which erases from toggles_, so the loop walks a
  // copy.
  const std::vector<Toggle*> all = toggles_;
  for (auto* t : all) t->SetGroup(nullptr);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  const std::vector<Toggle*> all = toggles_;
  for (auto* t : all) {
    if (t == &toggle || !t->isOn()) continue;
    // Turning the others off goes through SetIsOn so their listeners hear it; the group has
    // one toggle on already, so none of them refuses.
    t->SetIsOn(false, notify);
  }
}

}  // namespace engine
