// The desktop's habits on top of the touch rules: the mouse wheel, the arrow keys, the window
// edges and a drag on the battlefield pan the view (while no soldier is steered); the stance
// and build shortcuts shown on the buttons; the speed key. A release on the battlefield is the
// background view's pointer-up (the double tap that releases a soldier).
#pragma once

#include <map>

#include "engine/core/Component.h"

namespace veloria {

class Unit;

class DesktopControls : public engine::Component {
 public:
  static constexpr float WHEEL_STEP = 1.5f;     // world units per wheel notch
  static constexpr float PAN_SPEED = 14.0f;     // world units per real second (keys, edges)
  static constexpr float EDGE_PIXELS = 6.0f;    // the mouse this close to a side pans

  // Moves the battle camera by `dx` world units through the background scroll view.
  static void Pan(float dx);
  // The own soldier (not the statue) nearest the middle of the view, or none.
  static Unit* SoldierNearestTheView();

  void OnFrame() override;

 private:
  void Shortcuts();
  void Panning();
  std::map<int, bool> beganOnUi_;  // by finger
};

}  // namespace veloria
