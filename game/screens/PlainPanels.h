// Two plain pop-up panels the shop and the reward screens show over a menu: a description
// (DescPanel) and a result (ResPanel). Showing either tells the host a pop-up is up; closing
// the result tells it the player is back on the screen.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class DescPanel : public engine::Component {
 public:
  void ShowPanel();
  void HidePanel();
};

class ResPanel : public engine::Component {
 public:
  void ShowPanel();
  void HidePanel();
};

}  // namespace veloria
