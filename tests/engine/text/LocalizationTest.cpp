// The term table: display texts by language with the term itself as the fallback, loading
// every file of the folder with clear errors, and language-change notices.
#include "engine/text/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/ContentFile.h"

namespace engine {
namespace {

// The tests work on Localization's static term table and current language, which the whole process
// shares, so the fixture resets both before and after each of its tests. This class gives the
// loading test a temporary folder of term files and deletes it when the case ends. The locale test
// runs without the fixture, since it changes environment variables instead, and SavedLocale puts
// those back.
class TermFolder {
 public:
  TermFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veloria-terms-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer. The
    // returned pointer refers to that buffer, and path_ copies the text before pattern goes away.
    path_ = mkdtemp(pattern.data());
  }
  ~TermFolder() { std::filesystem::remove_all(path_); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before LoadFolder reads it.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Clear();
    Localization::SetCurrentLanguage(Language::English);
  }
  void TearDown() override {
    Localization::Clear();
    Localization::SetCurrentLanguage(Language::English);
  }
};

TEST_F(LocalizationTest, TextFollowsTheCurrentLanguageAndFallsBackToTheTerm) {
  Localization::SetTerm("Hard", "Hard", "困难");
  // An empty text counts as missing. The fallback is then the term "half" itself, not the English
  // text, as the Chinese case below expects.
  Localization::SetTerm("half", "Only English", "");
  struct Case { const char* term; Language language; const char* shown; };
  const Case cases[] = {
      {"Hard", Language::English, "Hard"},          {"Hard", Language::Chinese, "困难"},
      {"half", Language::English, "Only English"},  {"half", Language::Chinese, "half"},
      {"missing_term", Language::Chinese, "missing_term"}, {"", Language::English, ""},
  };
  for (const auto& c : cases) {
    // Both forms of Get must agree: one reads the current language set here, the other takes the
    // language as an argument.
    Localization::SetCurrentLanguage(c.language);
    EXPECT_EQ(Localization::Get(c.term), c.shown) << c.term;
    EXPECT_EQ(Localization::Get(c.term, c.language), c.shown) << c.term;
  }
}

TEST_F(LocalizationTest, EveryFileOfTheFolderIsLoadedAndBadFilesAreNamed) {
  struct Case { const char* a; const char* b; const char* error; };
  // Each case gives the contents of a.json and b.json and a part of the expected message; an empty
  // message means the load must succeed. The second case repeats a term across files, while the
  // later ones put the error in a.json and leave b.json an empty object.
  const Case cases[] = {
      {R"({"Normal":{"en":"Normal","zh":"普通"}})", R"({"Night":{"en":"Night ","zh":"夜晚 "}})", ""},
      {R"({"Normal":{"en":"Normal","zh":"普通"}})", R"({"Normal":{"en":"Plain","zh":"普通"}})",
       "b.json: /Normal defines the term \"Normal\" again; it is already defined in "},
      {R"({"Normal":{"en":"Normal"}})", "{}", "a.json: missing field /Normal/zh"},
      {R"({"Normal":{"en":"Normal","zh":"普通","fr":"Normale"}})", "{}", "a.json: unknown field /Normal/fr"},
      {R"({"Normal":{"en":"Normal","zh":3}})", "{}", "a.json: /Normal/zh must be a text, found an integer"},
      {R"({"Normal":"Normal"})", "{}", "a.json: /Normal must be an object, found a text"},
      {R"({"Normal":{"en":"A","zh":"B"},"Normal":{"en":"A","zh":"B"}})", "{}", "a.json: duplicate field /Normal"},
  };
  for (const auto& c : cases) {
    TermFolder folder;
    folder.Write("a.json", c.a);
    folder.Write("b.json", c.b);
    // A file without the .json ending must be skipped: this text is not JSON, so reading it would
    // make the first case fail.
    folder.Write("README.txt", "not a term file");
    Localization::Clear();
    // This marker shows what happened to the old table: gone after a successful load, still there
    // after a failed one.
    Localization::SetTerm("before", "kept", "保留");
    std::string error;
    try {
      Localization::LoadFolder(folder.path());
    } catch (const ContentError& e) {
      error = e.what();
    }
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
      // The trailing space is part of the text and must survive loading.
      EXPECT_EQ(Localization::Get("Night", Language::Chinese), "夜晚 ");
      EXPECT_FALSE(Localization::Has("before")) << "a load replaces the table";
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_TRUE(Localization::Has("before")) << "a failed load leaves the table as it was";
    }
    // The expected text stops at "already defined in ", so the name of the first file is checked
    // separately here. That b.json is the one reported also shows that a.json was loaded before
    // it.
    if (std::string(c.error).find("again") != std::string::npos) {
      EXPECT_NE(error.find("a.json"), std::string::npos) << "both files are named: " << error;
    }
  }
}

TEST_F(LocalizationTest, ShippedTermsAreCompleteInBothLanguages) {
  Localization::Load();
  const char* terms[] = {"Normal", "Hard", "Insane", "Campaign Finished", "New Campaign", "Level",
                         "Continue Campaign", "Page", "tip_attack", "tip_defend", "tip_reinforcements",
                         "tip_poison", "Miner Bag", "Miner Pick Axe", "Statue Crown", "Statue Size",
                         "Castle Archer", "Bladekin Sword", "Bladekin Helmet", "Fletchan Quiver",
                         "Hoplan Helmet", "Hoplan Spear", "Hoplan Shield", "Hexmar Hat", "Hexmar Staff",
                         "Giant Growth", "Endless Barricade Title", "Miner Bag Description",
                         "Miner Pickaxe Description", "Statue Income Description", "Statue Health Description",
                         "Castle Archer Description", "Bladekin Sword Description", "Bladekin Speed Description",
                         "Fletchan Arrow Description", "Hoplan Helmet Description", "Hoplan Spear Description",
                         "Hoplan Shield Description", "Hexmar Summon Description", "Hexmar Stun Description",
                         "Giant Health Description", "Endless Barricade Description"};
  for (const char* term : terms) {
    // Get returns the term when nothing is found, so a missing term would only confuse the checks
    // below; the test stops here instead.
    ASSERT_TRUE(Localization::Has(term)) << term;
    const std::string en = Localization::Get(term, Language::English);
    const std::string zh = Localization::Get(term, Language::Chinese);
    EXPECT_NE(zh, en) << term << " has no Chinese text";
    // Needed besides the check above: if only the Chinese text is empty, Get returns the term,
    // which can differ from the English text and so pass the first check.
    EXPECT_NE(zh, term) << term;
    // rfind with position 0 can match only at the start, so it returns 0 exactly when the text
    // begins with "tip_".
    EXPECT_NE(en.rfind("tip_", 0), 0u) << term << " shows its own id";
  }
  // The difficulty names match the ones the screens build in code.
  EXPECT_EQ(Localization::Get("Normal", Language::Chinese), "普通");
  EXPECT_EQ(Localization::Get("Hard", Language::Chinese), "困难");
  EXPECT_EQ(Localization::Get("Insane", Language::Chinese), "疯狂");
}

TEST_F(LocalizationTest, ListenersHearEachLanguageChangeInOrderOnce) {
  std::vector<std::string> heard;
  // Declared before the first listener because that lambda captures it by reference; the real id
  // is filled in below, before any notice is sent.
  Localization::ListenerId second = 0;
  auto first = Localization::AddLanguageListener([&] {
    // The new language is already current when listeners run, which is why the entry reads
    // "first:Chinese".
    heard.push_back("first:" + std::string(Localization::CurrentLanguageName()));
    Localization::RemoveLanguageListener(second);  // removed during the notice: not called
  });
  second = Localization::AddLanguageListener([&] { heard.push_back("second"); });
  Localization::SetCurrentLanguage(Language::English);  // no change, no notice
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Localization::SetCurrentLanguageByName("Chinese"));
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Chinese"}));
  // An unknown name returns false and leaves Chinese in place.
  EXPECT_FALSE(Localization::SetCurrentLanguageByName("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // The lambda refers to local variables of this test, so it must be removed before they go out of
  // scope. With both listeners gone, the switch back to English adds no entry.
  Localization::RemoveLanguageListener(first);
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_EQ(heard.size(), 1u);
}

// Copies the three locale variables when created and restores them when destroyed, so a test can
// change the environment freely in between.
class SavedLocale {
 public:
  SavedLocale() {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(NAMES[i])) values_[i] = v;
  }
  ~SavedLocale() {
    // Variables that were not set at the start are removed again rather than set to an empty text.
    for (int i = 0; i < 3; ++i) values_[i] ? (void)setenv(NAMES[i], values_[i]->c_str(), 1) : (void)unsetenv(NAMES[i]);
  }
  // The index links each name to its slot in values_ and to the values array in the test below, so
  // the order must match in all three.
  static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  std::optional<std::string> values_[3];
};

TEST(Language, ChineseLocalesInAnyScriptMeanChineseAndTheFirstSetVariableDecides) {
  struct Case { const char* lcAll; const char* lcMessages; const char* lang; Language expected; };
  // The columns go from the strongest variable to the weakest. English in LC_ALL beats Chinese in
  // LANG, but an empty LC_ALL is passed over and LC_MESSAGES decides. "zu_ZA" shows that a leading
  // z is not enough.
  const Case cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese}, {nullptr, nullptr, "zh_TW.UTF-8", Language::Chinese},
      {nullptr, nullptr, "zh_HK", Language::Chinese},       {nullptr, nullptr, "zh", Language::Chinese},
      {nullptr, nullptr, "en_US.UTF-8", Language::English}, {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "zu_ZA", Language::English},       {nullptr, nullptr, nullptr, Language::English},
      {"en_GB.UTF-8", nullptr, "zh_CN.UTF-8", Language::English},
      {"", "zh_SG.UTF-8", "en_US.UTF-8", Language::Chinese},
      {"zh_CN", "en_US", "en_US", Language::Chinese},
  };
  SavedLocale saved;
  for (const auto& c : cases) {
    const char* values[3] = {c.lcAll, c.lcMessages, c.lang};
    // A null entry must be unset explicitly, or the value from the previous case would still be
    // there.
    for (int i = 0; i < 3; ++i) values[i] ? (void)setenv(SavedLocale::NAMES[i], values[i], 1) : (void)unsetenv(SavedLocale::NAMES[i]);
    EXPECT_EQ(LanguageFromLocale(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
  // The numeric values are fixed too, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(Language::English), 0);
  EXPECT_EQ(static_cast<int>(Language::Chinese), 1);
}

}  // namespace
}  // namespace engine
