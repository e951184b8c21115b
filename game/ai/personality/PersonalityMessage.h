// The opponent's speech bubble on the battle HUD: its portrait beside the line it just said.
// It shows for 5 s of battle time; the tutorial message has priority, hiding the bubble's
// contents and holding its clock while it shows.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class PersonalityMessage : public engine::Component {
 public:
  static constexpr float SHOW_SECONDS = 5;

  // The portraits, one child per personality type named after it; made on first need.
  engine::SceneObject* personalityImages = nullptr;
  // The visible bubble (plate, portrait and text).
  engine::SceneObject* contents = nullptr;
  float t = 0;

  void OnEnable() override;
  void OnFrame() override;
};

}  // namespace veloria
