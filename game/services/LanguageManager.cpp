// Choosing the run's language and re-applying it after scene loads.
#include "game/services/LanguageManager.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/text/Localization.h"
#include "game/services/LanguageImageComponent.h"
#include "game/services/LanguageTextComponent.h"
#include "game/services/LanguageTextMeshComponent.h"

namespace veloria {

void LanguageManager::SetLanguageOverride(std::optional<Language> language) {
  override_ = language;
  if (language) engine::Localization::SetCurrentLanguage(*language);
}

std::optional<Language> LanguageManager::LanguageFromOption(std::string_view option) {
  if (option == "en" || option == "English") return Language::English;
  if (option == "zh" || option == "Chinese") return Language::Chinese;
  return std::nullopt;
}

Language LanguageManager::ChooseLanguage() {
  if (override_) return *override_;
  const std::string stored = engine::Store::Instance().GetString(STORE_KEY, "");
  if (auto language = engine::LanguageFromName(stored)) return *language;
  return engine::LanguageFromLocale();
}

void LanguageManager::SetLanguage(Language language) {
  mLanguage = language;
  engine::Localization::SetCurrentLanguage(language);
  engine::Store& store = engine::Store::Instance();
  store.SetString(STORE_KEY, std::string(engine::LanguageName(language)));
  store.Save();
  ChangLanguge();
}

namespace {
template <class T>
void ApplyTo(engine::World& world, Language language) {
  std::vector<T*> found;
  world.FindComponents<T>(found);
  for (auto* c : found)
    if (c->IsActiveAndEnabled()) c->ChangLanguage(language);
}
}  // namespace

void LanguageManager::ChangLanguge() {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return;
  ApplyTo<LanguageImageComponent>(*world, mLanguage);
  ApplyTo<LanguageTextComponent>(*world, mLanguage);
  ApplyTo<LanguageTextMeshComponent>(*world, mLanguage);
}

void LanguageManager::OnCreate() {
  if (isLoad) {
    world().Destroy(object());
    return;
  }
  isLoad = true;
  owner_ = true;
  object().MarkPersistent();
  mLanguage = ChooseLanguage();
  // The term table is the other half of the same choice: a language taken from the locale or
  // the store must reach the terms too, or the HUD stays English under a Chinese desktop.
  engine::Localization::SetCurrentLanguage(mLanguage);
}

void LanguageManager::OnSceneLoaded(const std::string&) {
  if (owner_) ChangLanguge();
}

void LanguageManager::OnDestroy() {
  // Only at the end of the run (or of a test's world); a later manager chooses afresh.
  if (owner_) isLoad = false;
}

}  // namespace veloria
