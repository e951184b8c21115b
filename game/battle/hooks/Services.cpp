/*
 * Default service hooks: the advert calls go to the host bridge, scene changes to the current
 * world, and term lookups to the localisation table.
 */
#include "game/battle/hooks/Services.h"

#include "engine/core/World.h"
#include "engine/text/Language.h"
#include "engine/text/Localization.h"
#include "game/services/AdShow.h"
#include "game/services/LanguageManager.h"

namespace veloria {

void Services::Hooks::AdWin() { AdShow::AdWin(); }
void Services::Hooks::AdLost() { AdShow::AdLost(); }
void Services::Hooks::AdCom() { AdShow::AdCom(); }
void Services::Hooks::AdHome() { AdShow::AdHome(); }
void Services::Hooks::AdLevelChoose() { AdShow::AdLevelChoose(); }
void Services::Hooks::AdvertisementManagerInit() { AdvertisementManager::Init(); }
void Services::Hooks::AdLoad() { AdShow::AdLoad(); }
void Services::Hooks::AdLoadEnd() { AdShow::AdLoadEnd(); }
void Services::Hooks::AdInGamePause() { AdShow::AdInGamePause(); }
void Services::Hooks::AdPause() { AdShow::AdPause(); }
void Services::Hooks::AdQuit() { AdShow::AdQuit(); }

// Ignores the loading image and minimum time. The active scene's name is saved before LoadScene,
// while it still names the scene being left; with no current world, nothing loads and
// previousLevel keeps its value.
void Services::Hooks::LoadLevel(const std::string& levelName, bool, float) {
  if (auto* world = engine::World::CurrentOrNull()) {
    previousLevel = world->activeSceneName();
    world->LoadScene(levelName);
  }
}

std::string Services::Hooks::Localize(const std::string& term) { return engine::Localization::Get(term); }

std::string Services::BilingualTerm(const std::string& term, const std::string& english,
                                   const std::string& chinese) {
  // An empty Chinese text falls back to the English one, so "Hello" with no Chinese is entered as
  // "Hello" for both languages.
  engine::Localization::SetTerm(term, english, chinese.empty() ? english : chinese);
  return term;
}

bool Services::Hooks::IsChinese() { return LanguageManager::mLanguage == engine::Language::Chinese; }

}  // namespace veloria
