// The language panel on the main menu: its cards, exactly one marked, and a choice that
// switches the term table, the bilingual components and the game's own choices together and
// is kept in the store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/LanguageSelectMenu.h"
#include "game/screens/MainMenu.h"
#include "game/services/LanguageManager.h"
#include "game/services/LanguageTextComponent.h"

using namespace veloria;

namespace {

// Opens the language panel on the real main menu, presses its cards and checks that one choice
// reaches everything that depends on the language. SetUp makes a fresh store and starts from
// English, then builds the menu and a bilingual sign beside it. Each press goes through a real
// button and plays a frame before the test reads marks, texts and the store. The chosen language
// is static, so TearDown puts English back for later tests.
class LanguageSelectMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    engine::Localization::Load();
    LanguageManager::SetLanguage(Language::English);
    MainMenu::Build(world);
    // The sign is no part of the menu, so its text changes only if the choice reaches bilingual
    // components elsewhere in the world.
    auto& sign = world.CreateObject("Sign");
    text = &sign.AddComponent<engine::Text>();
    auto& bilingual = sign.AddComponent<LanguageTextComponent>();
    bilingual.EnglishText = "Night";
    bilingual.ChineseText = "夜晚";
    world.Frame(0.02);
  }
  void TearDown() override { LanguageManager::SetLanguage(Language::English); }
  // Throws with the path in the message, so a renamed object fails the test by name instead of
  // through a null pointer.
  engine::SceneObject& At(const std::string& path) {
    engine::SceneObject* o = world.FindPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  void Press(const std::string& path) {
    At(path).GetComponent<engine::Button>()->Press();
    world.Frame(0.02);
  }
  // The order is fixed, English then Chinese. Comparing the whole list, such as {false, true},
  // checks that one card is marked and that the other lost its mark.
  std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (const char* card : {"Card_English", "Card_Chinese"})
      marks.push_back(At("MainMenu/LanguageSelectMenu/Plate/Cards/" + std::string(card) + "/Selected").activeSelf());
    return marks;
  }

  engine::World world;
  engine::Text* text = nullptr;
};

}  // namespace

TEST_F(LanguageSelectMenuTest, ACardChoosesTheOneLanguageOfTheProgramAndMarksItself) {
  EXPECT_FALSE(At("MainMenu/LanguageSelectMenu").activeSelf());
  Press("MainMenu/LanguageButton");
  ASSERT_TRUE(At("MainMenu/LanguageSelectMenu").activeSelf());
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));

  Press("MainMenu/LanguageSelectMenu/Plate/Cards/Card_Chinese");
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
  // The manager and the term table each hold a current language, and the two must agree after a
  // choice.
  EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
  EXPECT_EQ(engine::Localization::CurrentLanguage(), Language::Chinese);
  EXPECT_EQ(text->text(), "夜晚");
  EXPECT_EQ(engine::Store::Instance().GetString(LanguageManager::STORE_KEY), "Chinese");
  EXPECT_EQ(At("MainMenu/LanguageButton/Label").GetComponent<engine::Text>()->text(), "语言: 中文");

  Press("MainMenu/LanguageSelectMenu/Plate/BackButton");
  EXPECT_FALSE(At("MainMenu/LanguageSelectMenu").activeSelf());
  // Opened again, the cards are not made twice and the mark stays where it was.
  Press("MainMenu/LanguageButton");
  // Two is one child per language; building the cards again at each opening would give four.
  EXPECT_EQ(At("MainMenu/LanguageSelectMenu/Plate/Cards").children().size(), 2u);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
}
