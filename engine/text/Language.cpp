/*
 * Converts languages to and from their names and codes, and chooses one from the environment's
 * locale, with English as the fallback for whatever is not recognised as Chinese.
 */
#include "engine/text/Language.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string_view LanguageName(Language language) {
  return language == Language::Chinese ? "Chinese" : "English";
}

std::optional<Language> LanguageFromName(std::string_view name) {
  if (name == "English") return Language::English;
  if (name == "Chinese") return Language::Chinese;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

Language LanguageFromLocaleName(std::string_view locale) {
  // The third character must not be a letter: "zh" and "ZH-tw" match, while "zha" falls through to
  // English. The casts matter because tolower and isalpha are undefined for negative char values.
  if (locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'z' &&
      std::tolower(static_cast<unsigned char>(locale[1])) == 'h' &&
      (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2]))))
    return Language::Chinese;
  return Language::English;
}

Language LanguageFromLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return LanguageFromLocaleName(value);
  return Language::English;
}

}  // namespace engine
