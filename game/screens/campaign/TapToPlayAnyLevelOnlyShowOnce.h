// The one-time notice over the map of a finished campaign: every level's point can now be
// tapped to play that level again. Once the player has closed it, it never shows again.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class TapToPlayAnyLevelOnlyShowOnce : public engine::Component {
 public:
  static inline const char* KEY = "HasSeenTheTapToPlayAnyLevelNotifications";

  void OnStart() override;
  // The close button: remembered at once, then hidden.
  void Close();

  // The notice (a dim layer, a plate, its text and an OK button) over the rest of `parent`;
  // it hides itself when it starts unless the campaign is finished and it was never closed.
  static TapToPlayAnyLevelOnlyShowOnce& Build(engine::SceneObject& parent);
};

}  // namespace veloria
