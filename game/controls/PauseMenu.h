// The battle's pause menu: while it shows the clock stands still; resume, restart the battle,
// quit it, and the music and sound switches. (The campaign, tournament and night-survival
// variants of the menu belong to the menus of those modes.)
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

namespace veloria {

class PauseMenu : public engine::Component {
 public:
  engine::Toggle* toggleMusic = nullptr;
  engine::Toggle* toggleSound = nullptr;

  void ShowPanel();
  void HidePanel();
  void Resume() { HidePanel(); }
  void Restart();
  void Quit();
  void MusicToggle();
  void SoundToggle();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool shown_ = false;
};

}  // namespace veloria
