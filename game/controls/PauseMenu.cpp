#include "game/controls/PauseMenu.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Game.h"
#include "game/progress/SoundSettingsData.h"

namespace veloria {

void PauseMenu::OnEnable() {
  shown_ = true;
  engine::Clock::SetScale(0);
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(SoundSettingsData::IsMusicEnabled());
  // The sound switch shows what is stored too, or a muted game opens its menu with it on.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(SoundSettingsData::IsSoundEnabled());
}

void PauseMenu::OnDisable() {
  // Only a menu that was showing gives the clock back (hiding a hidden one changes nothing).
  if (!shown_) return;
  shown_ = false;
  engine::Clock::SetScale(1);
}

// The desktop shows no adverts: showing is only showing.
void PauseMenu::ShowPanel() { object().SetActive(true); }

void PauseMenu::HidePanel() { object().SetActive(false); }

void PauseMenu::Restart() {
  if (Game::instance) Game::instance->Restart();
}

void PauseMenu::Quit() {
  if (Game::instance) Game::instance->Quit();
}

void PauseMenu::MusicToggle() {
  if (!toggleMusic) return;
  SoundSettingsData::SetMusicEnabled(toggleMusic->isOn());
  SoundSettingsData::ApplyToMixer(0.5f);
}

void PauseMenu::SoundToggle() {
  if (!toggleSound) return;
  SoundSettingsData::SetEffectsEnabled(toggleSound->isOn());
  SoundSettingsData::ApplyToMixer(0.5f);
}

}  // namespace veloria
