// Decorations that sort in depth with the battlefield: one follows the depth of the object it
// belongs to every frame, the other takes its own depth once when it starts.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class CorrectDepth : public engine::Component {
 public:
  engine::SceneObject* target = nullptr;
  void OnFrame() override;  // z = target's y
};

class SortingOrder : public engine::Component {
 public:
  void OnStart() override;  // the first renderer on "Stage", z = own y
};

}  // namespace veloria
