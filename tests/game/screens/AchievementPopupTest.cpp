// The achievement notice: several unlocks in a row show one after another, 7 s of real time
// each (also while the game is paused), in the language of the game, over scene changes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/progress/AchievementsData.h"
#include "game/screens/AchievementPopup.h"
#include "game/services/LanguageManager.h"

using namespace veloria;

namespace {

class AchievementPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    AchievementsData::ResetStaticState();
    AchievementPopup::ResetStaticState();
    AchievementPopup::RegisterTemplate();
    scenes.Register("Other", [](engine::World& w) { w.CreateObject("Thing"); });
    world.UseRegistries(scenes, engine::TemplateRegistry::Global());
    world.Frame(0.02);
  }
  void TearDown() override {
    engine::Clock::SetScale(1);
    LanguageManager::mLanguage = Language::English;
    AchievementsData::ResetStaticState();
    AchievementPopup::ResetStaticState();
  }
  // Real seconds in frames of 0.1 s.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) world.Frame(0.1);
  }
  std::string Shown() { return AchievementPopup::instance ? AchievementPopup::instance->shownName() : "(no banner)"; }

  engine::SceneRegistry scenes;
  engine::World world;
};

}  // namespace

TEST_F(AchievementPopupTest, UnlocksInARowShowOneAfterAnotherForSevenRealSeconds) {
  engine::Clock::SetScale(0);  // a paused battle: the notice still runs on real time
  // Through the battle's own hook, as a soldier's deed reaches it.
  BattleHooks::Get().UnlockAchievement("SWORD_JUMP");
  BattleHooks::Get().UnlockAchievement("THROW_A_SPEAR");
  BattleHooks::Get().UnlockAchievement("SWORD_JUMP");  // already stored: no second notice
  world.Frame(0.02);
  ASSERT_NE(AchievementPopup::instance, nullptr);
  EXPECT_EQ(Shown(), "SWORD_JUMP");
  EXPECT_EQ(AchievementPopup::instance->title->text(), "Sword Jump");
  Run(6.8);
  EXPECT_EQ(Shown(), "SWORD_JUMP");
  Run(0.3);
  EXPECT_EQ(Shown(), "THROW_A_SPEAR");
  EXPECT_EQ(AchievementPopup::instance->description->text(), "Throw a spear while controlling the Hoplan");
  Run(7.1);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(AchievementPopup::instance->IsShowing());
}

TEST_F(AchievementPopupTest, OneBannerOverSceneChangesInTheGamesLanguage) {
  LanguageManager::mLanguage = Language::Chinese;
  AchievementsData::Unlock(AchievementsData::AchievementType::ARCHER_CLAN);
  world.Frame(0.02);
  AchievementPopup* banner = AchievementPopup::instance;
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->title->text(), "弓箭氏族");
  world.LoadScene("Other");
  world.Frame(0.02);
  AchievementsData::Unlock(AchievementsData::AchievementType::PHALANX);
  world.Frame(0.02);
  EXPECT_EQ(AchievementPopup::instance, banner);
  EXPECT_EQ(Shown(), "ARCHER_CLAN");
  // A second banner made from the template gives way to the first.
  world.Instantiate(AchievementPopup::RESOURCE);
  world.Frame(0.02);
  EXPECT_EQ(AchievementPopup::instance, banner);
  Run(7.1);
  EXPECT_EQ(Shown(), "PHALANX");
  EXPECT_EQ(banner->title->text(), "方阵");
}
