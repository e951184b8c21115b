// The term table: every player-visible text of the data is a term ("tip_attack", "Normal")
// whose display text comes from content/localization/*.json in English and Chinese, in the
// table's current language. Screens register for language changes to refresh their texts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/Language.h"

namespace engine {

class Localization {
 public:
  // Replaces the table with every *.json file of `folder` (by default the content folder's
  // "localization"). Each file is {"term": {"en": "...", "zh": "..."}, ...}; both languages
  // must be given; a term defined in two files is an error naming both. Throws ContentError;
  // on an error the table stays as it was.
  static void Load();
  static void LoadFolder(const std::filesystem::path& folder);
  // Adds the terms of one more file (same checks).
  static void LoadFile(const std::filesystem::path& file);
  // Adds one term from code (tests, texts built at run time). Replaces an existing one.
  static void SetTerm(const std::string& term, const std::string& english, const std::string& chinese);
  static void Clear();

  // The display text of `term` in the current language; the term itself when the table has no
  // text for it (missing or empty), so a forgotten term shows up on screen as its own name.
  static std::string Get(std::string_view term);
  static std::string Get(std::string_view term, Language language);
  static bool Has(std::string_view term);
  static size_t TermCount();

  // The table's current language (English until set; the game sets it from the locale at
  // start and the language menu changes it).
  static Language CurrentLanguage();
  static std::string_view CurrentLanguageName() { return LanguageName(CurrentLanguage()); }
  // Calls every language listener when the language changes.
  static void SetCurrentLanguage(Language language);
  // The language menu's identifiers "English" / "Chinese"; false for an unknown one.
  static bool SetCurrentLanguageByName(std::string_view name);

  using ListenerId = int;
  // Listeners are called in the order they were added. One may add or remove listeners while
  // it runs; a listener removed during a notification is not called afterwards.
  static ListenerId AddLanguageListener(std::function<void()> listener);
  static void RemoveLanguageListener(ListenerId id);
};

}  // namespace engine
