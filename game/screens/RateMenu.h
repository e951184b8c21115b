// The one-time invitation to rate the game in its store, a panel of the main menu. It asks a
// loyal player (the fifth start of the game or later, a campaign slot past its fifth level) at
// most once per installation, and never where there is no store to open: on the desktop it
// only counts the starts.
#pragma once

#include "engine/core/Component.h"

namespace veloria {

class RateMenu : public engine::Component {
 public:
  static inline bool IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION = true;
  static inline const char* OPENED_KEY = "NumberTimesOpenedApp";
  static inline const char* ASKED_KEY = "hasAskedToRate";

  // The once-per-run check; shows the panel (this object) when it should ask.
  void Init();
  // Opens the game's page in the store and closes the panel.
  void Rate();
  void Close();

  // Builds the (hidden) panel under a main menu's canvas.
  static RateMenu& Build(engine::SceneObject& canvasRoot);
};

}  // namespace veloria
