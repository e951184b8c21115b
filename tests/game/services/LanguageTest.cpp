// The run's language and the bilingual components: line-break rules, the locale (Traditional
// Chinese counts as Chinese), the command line's override, and re-applying after scene loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/TextRenderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/LanguageImageComponent.h"
#include "game/services/LanguageManager.h"
#include "game/services/LanguageTextComponent.h"
#include "game/services/LanguageTextMeshComponent.h"

using namespace veloria;
using engine::SceneObject;
using engine::World;

namespace {

// Sets LC_ALL for one test and puts it back.
class LocaleGuard {
 public:
  // Copies the old value into old_ before setenv runs, because the pointer from getenv may stop
  // being valid once the environment changes.
  explicit LocaleGuard(const char* locale) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", locale, 1);
  }
  ~LocaleGuard() {
    // An empty old_ stands for "was not set", so an LC_ALL that was set but empty also ends up
    // unset. Guards can be nested: an inner one saves the outer one's locale and puts that back at
    // the end of its block.
    if (old_.empty()) unsetenv("LC_ALL");
    else setenv("LC_ALL", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

struct Bilingual {
  engine::Text* text;
  LanguageTextComponent* language;
};

// The returned pointers only borrow the components, which belong to the object made in w, so they
// must not outlive that world.
Bilingual MakeText(World& w, const std::string& name, const std::string& english, const std::string& chinese) {
  auto& o = w.CreateObject(name);
  auto& text = o.AddComponent<engine::Text>();
  auto& language = o.AddComponent<LanguageTextComponent>();
  language.EnglishText = english;
  language.ChineseText = chinese;
  return {&text, &language};
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The override and the language are static and outlive a test, so both are set to a known
    // state before each one.
    LanguageManager::SetLanguageOverride(std::nullopt);
    LanguageManager::mLanguage = Language::English;
    // The builder only runs when a test loads "Menu". Tests that never load it start from a world
    // without these objects.
    scenes.Register("Menu", [](World& w) {
      MakeText(w, "Title", "Play*Now", "开始*游戏");
      auto& sign = w.CreateObject("Sign");
      sign.AddComponent<engine::TextRenderer>();
      auto& mesh = sign.AddComponent<LanguageTextMeshComponent>();
      // In memory this is a backslash followed by the letter n, as a designer would type it, not a
      // line break. The component has to turn the pair into one.
      mesh.EnglishText = "Night\\n1";
      mesh.ChineseText = "夜晚\\n1";
    });
    world.UseRegistries(scenes, templates);
  }
  void TearDown() override { LanguageManager::SetLanguageOverride(std::nullopt); }

  // Both registries are declared before the world they are handed to. Members are destroyed in
  // reverse order, so the world goes first and never outlives them.
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  World world;
};

}  // namespace

TEST(LanguageTextRules, BackslashNAndStarBecomeLineBreaks) {
  // Each pair is the raw text and the text expected on screen. In "a\\n*b" the backslash and n
  // make one break and the star makes a second, so a and b end up with an empty line between them.
  const std::pair<const char*, const char*> cases[] = {
      {"Hello\\nWorld", "Hello\nWorld"},
      {"Two*lines", "Two\nlines"},
      {"a\\n*b", "a\n\nb"},
      {"no breaks", "no breaks"},
      {"C:\\temp", "C:\\temp"},        // a backslash before another letter stays
      {"end\\", "end\\"},              // a lone backslash at the end stays
      {"\\\\n", "\\\n"},               // the backslash right before n is the one that pairs
      {"黄金不足!*免费获取黄金!", "黄金不足!\n免费获取黄金!"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(LanguageTextComponent::WithLineBreaks(in), out) << in;
}

TEST_F(LanguageTest, TraditionalChineseLocaleShowsEveryChineseVariantAfterTheSceneLoads) {
  LocaleGuard locale("zh_TW.UTF-8");
  // The reference is kept so that the last check can compare addresses: the same object must still
  // be there after the load, not a new one with the same name.
  auto& managerObject = world.CreateObject("LanguageManager");
  managerObject.AddComponent<LanguageManager>();
  // No frame has run yet, so adding the component must be enough to choose the language. Scenes
  // loaded afterwards can rely on it.
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  EXPECT_TRUE(LanguageManager::isLoad);

  world.LoadScene("Menu");
  world.Frame(1 / 60.0);
  SceneObject* title = world.FindPath("Title");
  // A fatal check, since the next line goes through the pointer.
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "开始\n游戏");
  EXPECT_EQ(world.FindPath("Sign")->GetComponent<engine::TextRenderer>()->text, "夜晚\n1");
  // The manager survived the scene change.
  EXPECT_EQ(world.FindPath("LanguageManager"), &managerObject);
}

TEST_F(LanguageTest, OtherLocalesGiveEnglishAndTheCommandLineWins) {
  {
    LocaleGuard locale("fr_FR.UTF-8");
    EXPECT_EQ(LanguageManager::ChooseLanguage(), Language::English);
    // The locale is still French here, so the Chinese answer below can only come from the
    // override.
    LanguageManager::SetLanguageOverride(LanguageManager::LanguageFromOption("zh"));
    EXPECT_EQ(LanguageManager::ChooseLanguage(), Language::Chinese);
    // Choosing must also pass the language on to the engine's own localization, not just return
    // it.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), Language::Chinese);
  }
  {
    LocaleGuard locale("zh_CN.UTF-8");
    LanguageManager::SetLanguageOverride(LanguageManager::LanguageFromOption("en"));
    EXPECT_EQ(LanguageManager::ChooseLanguage(), Language::English);
    // The engine's current language is a further global that the fixture does not reset, so it is
    // left at English for the tests that follow.
    engine::Localization::SetCurrentLanguage(Language::English);
  }
  // An unknown code gives an empty optional, the same value that SetUp uses to clear the override.
  // "de" therefore forces no language and leaves the choice to the locale.
  EXPECT_FALSE(LanguageManager::LanguageFromOption("de").has_value());
}

TEST_F(LanguageTest, ASecondManagerRemovesItselfAndTheFirstKeepsTheRunsLanguage) {
  LocaleGuard locale("en_GB.UTF-8");
  world.CreateObject("LanguageManager").AddComponent<LanguageManager>();
  ASSERT_EQ(LanguageManager::mLanguage, Language::English);
  {
    // The locale is switched to Chinese before the second manager arrives. If that manager chose
    // again, mLanguage would turn Chinese and the last check would fail; under an English locale
    // such a mistake would go unnoticed.
    LocaleGuard chinese("zh_CN.UTF-8");
    world.CreateObject("LanguageManager2").AddComponent<LanguageManager>();
    world.Frame(1 / 60.0);
  }
  EXPECT_EQ(world.FindPath("LanguageManager2"), nullptr);
  EXPECT_EQ(LanguageManager::mLanguage, Language::English);  // chosen once
}

TEST_F(LanguageTest, EnablingAppliesTheReplacementListThenTheLanguage) {
  LanguageManager::mLanguage = Language::Chinese;
  auto& o = world.CreateObject("Notice");
  // The object is off while its components are added and filled, so the enabling further down is
  // the first to see the finished fields.
  o.SetActive(false);
  auto& text = o.AddComponent<engine::Text>();
  auto& language = o.AddComponent<LanguageTextComponent>();
  language.EnglishText = "Normal";
  language.ChineseText = "普通";
  language.TextArr = {"困难", "普通", "疯狂"};
  language.TextArr2 = {"Hard!"};  // shorter than TextArr: the rest have no replacement
  o.SetActive(true);
  EXPECT_EQ(text.text(), "普通");
  // "普通" is at index 1 of TextArr, and index 1 of TextArr2 now holds "普通模式". Before, TextArr2
  // ended at index 0, so the text stayed as it was. The object is switched off and on because the
  // list is applied on enabling.
  language.TextArr2 = {"x", "普通模式"};
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(text.text(), "普通模式");

  LanguageManager::mLanguage = Language::English;
  // Applies the new language to an object that is already active, with no switching off and on.
  LanguageManager::ChangLanguge();
  EXPECT_EQ(text.text(), "Normal");
}

TEST_F(LanguageTest, ImagesSwapTheirPictureOnlyWhileActive) {
  // The sprites are blank but are compared by pointer, so two separate objects are enough to tell
  // the pictures apart.
  auto english = std::make_shared<engine::Sprite>();
  auto chinese = std::make_shared<engine::Sprite>();
  auto& shown = world.CreateObject("Logo");
  auto& image = shown.AddComponent<engine::Image>();
  auto& lang = shown.AddComponent<LanguageImageComponent>();
  lang.EnglishSprite = english;
  lang.ChineseSprite = chinese;
  auto& hidden = world.CreateObject("HiddenLogo");
  auto& hiddenImage = hidden.AddComponent<engine::Image>();
  auto& hiddenLang = hidden.AddComponent<LanguageImageComponent>();
  // The hidden logo does have a Chinese picture to show. Its image staying null below therefore
  // means it was skipped, not that it had nothing to apply.
  hiddenLang.ChineseSprite = chinese;
  hidden.SetActive(false);

  LanguageManager::mLanguage = Language::Chinese;
  LanguageManager::ChangLanguge();
  EXPECT_EQ(image.sprite, chinese);
  EXPECT_EQ(hiddenImage.sprite, nullptr);
  LanguageManager::mLanguage = Language::English;
  LanguageManager::ChangLanguge();
  EXPECT_EQ(image.sprite, english);
}
