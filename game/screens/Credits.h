// Who made the game and with what; reached from the game guide, and back to it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace veloria {

class Credits : public engine::Component {
 public:
  static inline const char* SCENE = "Credits";
  static void Build(engine::World& world);
  void BackButton();
};

}  // namespace veloria
