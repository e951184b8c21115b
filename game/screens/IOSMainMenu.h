// Sign-in to the platform's game service from the main menu, which reveals the leaderboard
// button once the player is signed in. Without a game service (the desktop) neither button is
// ever shown, since neither could work.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace veloria {

class IOSMainMenu : public engine::Component {
 public:
  static inline const char* STORE_KEY = "IOSLogin";

  engine::SceneObject* leaderboardButton = nullptr;
  engine::SceneObject* signinButton = nullptr;

  void OnCreate() override;
  // Signs in at once when the menu opens (a platform with a game service remembers the player).
  void OnStart() override;
  // Asks the game service to sign the player in and shows the buttons by its answer.
  void Login();

  // Builds the two (hidden) buttons under the top-left corner of a main menu's canvas.
  static IOSMainMenu& Build(engine::SceneObject& canvasRoot);
};

// The leaderboard button of a platform without leaderboards: it hides itself.
class AndroidLeaderboardButton : public engine::Component {
 public:
  void OnCreate() override;
  void OpenLeaderboard() {}
};

}  // namespace veloria
