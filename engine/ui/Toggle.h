// A toggle: on or off, flipped by a tap while interactable, telling its listeners the new
// value. Toggles in a ToggleGroup are exclusive (the three stance toggles).
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class SceneObject;
class ToggleGroup;

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  // Shown exactly while the toggle is on (a tick, a highlight frame).
  SceneObject* checkmark = nullptr;

  bool isOn() const { return isOn_; }
  // Changes the value and tells the listeners (unless `notify` is false). In a group that does
  // not allow switching off, the last toggle that is on cannot be turned off.
  void SetIsOn(bool on, bool notify = true);
  void SetIsOnWithoutNotify(bool on) { SetIsOn(on, false); }

  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData&) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ShowCheckmark();
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The toggle that is on (the first one), or none.
  Toggle* ActiveToggle() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  // Used by Toggle.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle, bool notify);
  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
