#include "game/battle/hooks/Services.h"

#include "engine/core/World.h"
#include "engine/text/Language.h"
#include "engine/text/Localization.h"
#include "game/services/LanguageManager.h"

namespace veloria {

void Services::Hooks::LoadLevel(const std::string& levelName, bool, float) {
  if (auto* world = engine::World::CurrentOrNull()) {
    previousLevel = world->activeSceneName();
    world->LoadScene(levelName);
  }
}

std::string Services::Hooks::Localize(const std::string& term) { return engine::Localization::Get(term); }

std::string Services::BilingualTerm(const std::string& term, const std::string& english,
                                   const std::string& chinese) {
  engine::Localization::SetTerm(term, english, chinese.empty() ? english : chinese);
  return term;
}

bool Services::Hooks::IsChinese() { return LanguageManager::mLanguage == engine::Language::Chinese; }

}  // namespace veloria
