// Marks a part of the interface that keeps the keyboard focus inside it while it shows: a
// dialog over a menu, the pause menu over the battle. The most recently shown one wins.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class KeyboardScope : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
