/*
 * Stops the world clock, fills the panel's child texts from the current level, and on Close
 * restarts the clock and starts the game. Load subscribes to language changes with a callback that
 * holds this object, so OnDestroy has to unsubscribe before the object goes away.
 */
#include "game/battle/StartOfGameScroll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/text/Localization.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"

namespace veloria {

void StartOfGameScroll::OnStart() { world().clock().SetTimeScale(0); }

void StartOfGameScroll::OnDestroy() {
  if (languageListener_ >= 0) engine::Localization::RemoveLanguageListener(languageListener_);
  languageListener_ = -1;
}

void StartOfGameScroll::Load() {
  Services::Get().AdCom();
  Level* level = Level::instance;
  if (endlessRotlingSurvivorsDisplay)
    endlessRotlingSurvivorsDisplay->SetActive(level && level->GetGameType() == GAME_TYPE::ENDLESS_ROTLINGS);
  ShowTexts();
  // The id is -1 while unsubscribed, so a second Load refreshes the texts without adding a second
  // listener.
  if (languageListener_ < 0) languageListener_ = engine::Localization::AddLanguageListener([this] { ShowTexts(); });
  SoundHooks::PlayRandomSound("ScrollOpen", SoundHooks::cameraPosition, 1, false, 128,
                              SoundHooks::MIXER_GROUP::DEFAULT);
}

void StartOfGameScroll::ShowTexts() {
  // Without a level the three strings keep their previous values and are still shown.
  if (Level* level = Level::instance) {
    title = Services::Text(level->title);
    description = Services::Text(level->description);
    objective = Services::Text(level->toWin);
  }
  auto show = [this](const char* child, const std::string& text) {
    // A missing child or one without a text renderer is skipped, so a panel may omit any of them.
    if (engine::SceneObject* o = object().FindChild(child))
      if (auto* renderer = o->GetComponent<engine::TextRenderer>()) renderer->text = text;
  };
  show("Title", title);
  show("Description", description);
  show("Objective", objective);
  show("Button", Services::Text("Fight"));
}

void StartOfGameScroll::Close() {
  object().SetActive(false);
  world().clock().SetTimeScale(1);
  if (Game::instance) Game::instance->StartGame();
}

}  // namespace veloria
