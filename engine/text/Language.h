// The two languages of the game's texts, and the player's language as the desktop's locale
// tells it (the phone's language setting on the device the game was designed for).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Language { English = 0, Chinese = 1 };

// "English" / "Chinese": the language identifiers of the term table.
std::string_view LanguageName(Language language);
std::optional<Language> LanguageFromName(std::string_view name);
// "en" / "zh": the keys of a term in the term files.
std::string_view LanguageCode(Language language);

// A locale name such as "zh_CN.UTF-8", "zh_TW" or "zh_HK" (Simplified or Traditional) means
// Chinese; anything else ("en_GB.UTF-8", "C", "fr_FR") means English.
Language LanguageFromLocaleName(std::string_view locale);
// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, the order in
// which the system itself picks the language of messages.
Language LanguageFromLocale();

}  // namespace engine
