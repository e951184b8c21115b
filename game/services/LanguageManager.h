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
  // The language the first manager takes: the override, else the locale.
  static Language ChooseLanguage();

  // Applies mLanguage to every active LanguageImageComponent, then LanguageTextComponent,
  // then LanguageTextMeshComponent.
  static void ChangLanguge();

  void OnCreate() override;
  void OnSceneLoaded(const std::string& sceneName) override;
  void OnDestroy() override;

 private:
  static inline std::optional<Language> override_;
  bool owner_ = false;
};

}  // namespace veloria
