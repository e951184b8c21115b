// The battle's pause menu: while it shows the clock stands still; resume, restart the battle,
// quit it, the music and sound switches and the desktop settings. A line names the kind of
// battle paused (campaign, tournament or night survival).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace veloria {

class SettingsPanel;

class PauseMenu : public engine::Component {
 public:
  engine::Toggle* toggleMusic = nullptr;
  engine::Toggle* toggleSound = nullptr;
  engine::SceneObject* campaignMenu = nullptr;
  engine::SceneObject* tournamentMenu = nullptr;
  engine::SceneObject* endlessRotlingMenu = nullptr;
  SettingsPanel* settingsPanel = nullptr;

  void ShowPanel();
  void HidePanel();
  void Resume() { HidePanel(); }
  void Restart();
  void Quit();
  void MusicToggle();
  void SoundToggle();
  void SettingsButton();

  void OnEnable() override;
  void OnDisable() override;
  // The settings panel over the menu changes the same switches: the plate keeps up.
  void OnFrame() override;

 private:
  bool shown_ = false;
  // The clock's scale when the menu opened: a pause over the start scroll, the shop or a
  // pop-up must give those their stopped clock back, not start the battle behind them.
  float scaleBefore_ = 1;
};

}  // namespace veloria
