/*
 * Keeps one process-wide state: the term table, the current language and the language listeners.
 * Loading parses into a separate table and moves it in only after every file has passed, so a
 * throw leaves the live one untouched. Lookups read that table directly. Only a change of language
 * runs the listeners; loading, setting or clearing terms does not.
 */
#include "engine/text/Localization.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/core/ContentFile.h"

namespace engine {
namespace {

struct Term {
  // Indexed by the enum's numeric value, English 0 and Chinese 1, so the array size must follow
  // the enum.
  std::string text[2];  // by Language
  std::string source;   // the file that defined it, for duplicate errors
};

using Table = std::map<std::string, Term, std::less<>>;

struct State {
  Table table;
  Language language = Language::English;
  std::vector<std::pair<Localization::ListenerId, std::function<void()>>> listeners;
  // Ids count upwards and are not reused, so the id of a removed listener cannot match one added
  // later.
  Localization::ListenerId nextId = 1;
};

State& S() {
  static State state;
  return state;
}

// May throw with `table` partly filled, so callers pass a local table, not the live one.
void ReadFileInto(const std::filesystem::path& path, Table& table) {
  ContentFile file = ContentFile::Load(path);
  ContentReader terms = file.Reader();
  for (const std::string& name : terms.Keys()) {
    ContentReader entry = terms.Member(name);
    if (name.empty()) entry.FailHere("is an empty term name");
    // The check covers whatever the table already holds, so loading the same file twice through
    // LoadFile fails too.
    if (auto existing = table.find(name); existing != table.end())
      entry.FailHere("defines the term \"" + name + "\" again; it is already defined in " + existing->second.source);
    Term term;
    term.text[static_cast<int>(Language::English)] = entry.RequireString(LanguageCode(Language::English));
    term.text[static_cast<int>(Language::Chinese)] = entry.RequireString(LanguageCode(Language::Chinese));
    term.source = file.name();
    entry.Finish();
    table.emplace(name, std::move(term));
  }
}

}  // namespace

void Localization::Load() { LoadFolder(ContentRoot() / "localization"); }

void Localization::LoadFolder(const std::filesystem::path& folder) {
  Table table;
  for (const auto& file : ContentFile::ListJsonFiles(folder)) ReadFileInto(file, table);
  S().table = std::move(table);
}

void Localization::LoadFile(const std::filesystem::path& file) {
  // Starts from a copy, so new terms are checked against the loaded ones.
  Table table = S().table;
  ReadFileInto(file, table);
  S().table = std::move(table);
}

void Localization::SetTerm(const std::string& term, const std::string& english, const std::string& chinese) {
  Term& t = S().table[term];
  t.text[static_cast<int>(Language::English)] = english;
  t.text[static_cast<int>(Language::Chinese)] = chinese;
  t.source = "code";
}

void Localization::Clear() { S().table.clear(); }

std::string Localization::Get(std::string_view term, Language language) {
  auto it = S().table.find(term);
  if (it == S().table.end()) return std::string(term);
  const std::string& text = it->second.text[static_cast<int>(language)];
  // An empty text yields the term's name, not the other language's text.
  return text.empty() ? std::string(term) : text;
}

std::string Localization::Get(std::string_view term) { return Get(term, S().language); }
bool Localization::Has(std::string_view term) { return S().table.find(term) != S().table.end(); }
size_t Localization::TermCount() { return S().table.size(); }
Language Localization::CurrentLanguage() { return S().language; }

void Localization::SetCurrentLanguage(Language language) {
  if (S().language == language) return;
  // Set before the listeners run, so that their Get() calls already return the new language.
  S().language = language;
  // Walk a snapshot of the ids: a listener may add or remove listeners while it runs.
  std::vector<ListenerId> ids;
  for (const auto& [id, listener] : S().listeners) ids.push_back(id);
  for (ListenerId id : ids) {
    // Looks each id up afresh: one removed meanwhile is not found, and one added meanwhile is not
    // in the snapshot and waits for the next change.
    for (auto& [current, listener] : S().listeners) {
      if (current != id) continue;
      auto call = listener;  // the entry may be erased by the call itself
      call();
      // Leaving the loop here is required, as the call may have changed the vector and invalidated
      // its iterators.
      break;
    }
  }
}

bool Localization::SetCurrentLanguageByName(std::string_view name) {
  auto language = LanguageFromName(name);
  if (!language) return false;
  SetCurrentLanguage(*language);
  return true;
}

Localization::ListenerId Localization::AddLanguageListener(std::function<void()> listener) {
  ListenerId id = S().nextId++;
  S().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Localization::RemoveLanguageListener(ListenerId id) {
  auto& listeners = S().listeners;
  for (auto it = listeners.begin(); it != listeners.end(); ++it)
    if (it->first == id) {
      listeners.erase(it);
      return;
    }
}

}  // namespace engine
