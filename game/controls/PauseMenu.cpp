/*
 * Freezes the engine clock while the pause menu is active and gives back the earlier scale when it
 * goes. ShowPanel and HidePanel only switch the object; the clock work sits in OnEnable and
 * OnDisable, so other code that deactivates the menu still restarts time. The switches mirror
 * SoundSettingsData, which stays the one source of truth: the toggle handlers write to it and
 * OnFrame reads it back.
 */
#include "game/controls/PauseMenu.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/SoundSettingsData.h"
#include "game/screens/SettingsPanel.h"

namespace veloria {

void PauseMenu::OnEnable() {
  shown_ = true;
  // Read before the clock is set to 0; the other way round OnDisable would restore 0 and the
  // battle would stay frozen.
  scaleBefore_ = engine::Clock::Scale();
  engine::Clock::SetScale(0);
  if (toggleMusic) toggleMusic->SetIsOnWithoutNotify(SoundSettingsData::IsMusicEnabled());
  // The sound switch shows what is stored too, or a muted game opens its menu with it on.
  if (toggleSound) toggleSound->SetIsOnWithoutNotify(SoundSettingsData::IsSoundEnabled());
  if (Level::instance) {
    const GAME_TYPE type = Level::instance->GetGameType();
    if (campaignMenu) campaignMenu->SetActive(type == GAME_TYPE::CAMPAIGN);
    if (tournamentMenu) tournamentMenu->SetActive(type == GAME_TYPE::TOURNAMENT);
    if (endlessRotlingMenu) endlessRotlingMenu->SetActive(type == GAME_TYPE::ENDLESS_ROTLINGS);
  }
}

void PauseMenu::OnDisable() {
  // Only a menu that was showing gives the clock back (hiding a hidden one changes nothing).
  if (!shown_) return;
  shown_ = false;
  if (settingsPanel) settingsPanel->HidePanel();
  engine::Clock::SetScale(scaleBefore_);
}

void PauseMenu::OnFrame() {
  // Compares first, so a switch is touched only when its stored setting was changed elsewhere, and
  // the silent setter keeps that from coming back as a player's click.
  if (toggleMusic && toggleMusic->isOn() != SoundSettingsData::IsMusicEnabled())
    toggleMusic->SetIsOnWithoutNotify(SoundSettingsData::IsMusicEnabled());
  if (toggleSound && toggleSound->isOn() != SoundSettingsData::IsSoundEnabled())
    toggleSound->SetIsOnWithoutNotify(SoundSettingsData::IsSoundEnabled());
}

void PauseMenu::ShowPanel() {
  Services::Get().AdPause();
  object().SetActive(true);
}

void PauseMenu::HidePanel() { object().SetActive(false); }

void PauseMenu::SettingsButton() {
  if (settingsPanel) settingsPanel->ShowPanel();
}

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
