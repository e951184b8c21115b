// The first screen of every run: the game's name over its hills for three seconds of real
// time, then the main menu (loaded directly: nothing is on screen yet to cover).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace veloria {

class StartPanel : public engine::Component {
 public:
  static inline const char* SCENE = "Start";
  static constexpr double SECONDS = 3;

  static void Build(engine::World& world);
  void OnStart() override;
};

// Hides the objects it lists when its scene starts (what a screen shows only later) and
// retires two seconds after.
class Preloader : public engine::Component {
 public:
  std::vector<engine::SceneObject*> stuffToSetInactive;
  void OnStart() override;
};

}  // namespace veloria
