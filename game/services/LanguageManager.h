// The game's language for every text that comes in an English and a Chinese version: chosen
// once per run from the desktop's locale (Chinese, Simplified or Traditional, gives Chinese),
// or from the command line, and re-applied to every bilingual component after each scene load.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/text/Language.h"

namespace veloria {

using engine::Language;

class LanguageManager : public engine::Component {
 public:
  // The language of all bilingual components and of every English-or-Chinese choice in code.
  static inline Language mLanguage = Language::English;
  // A manager exists.
  static inline bool isLoad = false;
  int initLanguage = 0;  // designer field, read by no rule

  // The app's --language: wins over the locale for the whole run. Also sets the term table's
  // current language, so both mechanisms start in the language asked for. Call before the
  // first manager is made.
  static void SetLanguageOverride(std::optional<Language> language);
  // "en" / "zh" (also "English" / "Chinese"); none for anything else.
  static std::optional<Language> LanguageFromOption(std::string_view option);
  // The language the first manager takes: the override, else the stored choice, else the locale.
  static Language ChooseLanguage();

  // Applies mLanguage to every active LanguageImageComponent, then LanguageTextComponent,
  // then LanguageTextMeshComponent.
  static void ChangLanguge();

  // The player's choice from a menu: one language for the whole program. Sets mLanguage and
  // the term table's language together, remembers the choice in the store ("language", read
  // by the next run unless --language says otherwise) and re-applies it to what is on screen.
  static void SetLanguage(Language language);
  static inline const char* STORE_KEY = "language";

  void OnCreate() override;
  void OnSceneLoaded(const std::string& sceneName) override;
  void OnDestroy() override;

 private:
  static inline std::optional<Language> override_;
  bool owner_ = false;
};

}  // namespace veloria
