// The achievement store: its exact stored text, one save and one notice per name, stored false
// still blocking, a damaged text kept aside, other fields surviving, and the signed-in rule.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/host/SocialService.h"
#include "engine/store/MemoryStore.h"
#include "game/progress/AchievementsData.h"
#include "game/screens/AchievementPopup.h"

using namespace veloria;
using Type = AchievementsData::AchievementType;

namespace {

// Plays the part of several program runs over one store: the static state of the data and the
// popup is cleared while the stored text is carried along. `store` is a plain pointer to the
// memory store that engine::Store owns, so it has to be renewed whenever the instance is replaced.
class AchievementsDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override {
    AchievementsData::ResetStaticState();
    AchievementPopup::ResetStaticState();
    engine::SocialService::SetInstance(nullptr);
  }
  // A fresh program over the saved values of the store so far (or over `text` as "achievements").
  void Restart() {
    // The old values are copied before SetInstance, because handing over the new store ends the
    // use of the old one that `store` still points to.
    auto fresh = std::make_unique<engine::MemoryStore>();
    if (store)
      for (const auto& [key, value] : store->saved()) fresh->SetString(key, store->GetString(key));
    // Commits the copied values, so that saved() lists them at the next Restart; it also adds one
    // to the new store's save count.
    fresh->Save();
    store = fresh.get();
    engine::Store::SetInstance(std::move(fresh));
    AchievementsData::ResetStaticState();
    AchievementPopup::ResetStaticState();
  }
  void Stored(const std::string& text) {
    // Save has to come before Restart, which walks the saved keys and would not carry over a text
    // that was merely set.
    store->SetString(AchievementsData::STORE_KEY, text);
    store->Save();
    Restart();
  }
  engine::MemoryStore* store = nullptr;
};

struct SignedIn : engine::SocialService {
  bool IsActive() const override { return true; }
  bool IsSignedIn() const override { return true; }
};

}  // namespace

TEST(AchievementTable, EveryTypeHasItsNameAndBothLanguages) {
  // An assertion, not an expectation: with a wrong count the walk below would prove little about
  // the whole table.
  ASSERT_EQ(AchievementsData::AllTypes().size(), size_t(AchievementsData::ACHIEVEMENT_COUNT));
  for (Type type : AchievementsData::AllTypes()) {
    const std::string& name = AchievementsData::Name(type);
    // Name and FromName must be inverses, since the name is what the store holds and what a later
    // run has to turn back into a type.
    ASSERT_EQ(AchievementsData::FromName(name), type) << name;
    const auto& a = AchievementsData::Get(type);
    EXPECT_EQ(a.type, type) << name;
    EXPECT_FALSE(a.name.empty() || a.nameCh.empty() || a.description.empty() || a.descriptionCh.empty()) << name;
  }
  EXPECT_EQ(AchievementsData::Get(Type::ARCHER_CLAN).nameCh, "弓箭氏族");
  EXPECT_EQ(AchievementsData::Get(Type::EIGHT_MINERS).name, "Full Economy");
}

// The prefix is the part before the first underscore and has to match as a whole.
// FIRST_KILL_AS_GIANT gives FIRST, while FIRSTKILL has no underscore and _FIRST has nothing before
// it, so both fall back to Other, as does the unlisted prefix SWORD.
TEST(AchievementTable, PictureByNamePrefix) {
  const std::pair<const char*, const char*> cases[] = {
      {"FIRST_KILL_AS_GIANT", "achievements_new/FIRST"}, {"FINISH_HARD", "achievements_new/FINISH"},
      {"FULL_STATUE", "achievements_new/FULL"},          {"ENDLESS_ROTLING_1_DAY", "achievements_new/ENDLESS"},
      {"UNLOCK_ALL_AVATARS", "achievements_new/UNLOCK"}, {"WIN_HARD_CROWN", "achievements_new/WIN"},
      {"SWORD_JUMP", "achievements_new/Other"},          {"PHALANX", "achievements_new/Other"},
      {"_FIRST", "achievements_new/Other"},              {"FIRSTKILL", "achievements_new/Other"},
  };
  for (const auto& [name, path] : cases) EXPECT_EQ(AchievementsData::PicturePath(name), path) << name;
}

TEST_F(AchievementsDataTest, UnlocksAreStoredInTheirOrderAndSurviveARestart) {
  AchievementsData::Unlock(Type::SWORD_JUMP);
  AchievementsData::Unlock(Type::FINISH_NORMAL);
  EXPECT_EQ(store->GetString("achievements"), R"({"achievementsUnlocked":{"SWORD_JUMP":true,"FINISH_NORMAL":true}})");
  EXPECT_EQ(store->saveCount(), 3);  // the fresh store's own save, then one per unlock
  Restart();
  EXPECT_TRUE(AchievementsData::IsUnlocked(Type::SWORD_JUMP));
  EXPECT_TRUE(AchievementsData::IsUnlocked(Type::FINISH_NORMAL));
  EXPECT_FALSE(AchievementsData::IsUnlocked(Type::PHALANX));
}

TEST_F(AchievementsDataTest, ASecondUnlockSavesNothingAndQueuesNoSecondNotice) {
  AchievementsData::Unlock(Type::PHALANX);
  // Taken after the first unlock, so the comparison below covers the repeated call alone.
  const int saves = store->saveCount();
  AchievementsData::Unlock(Type::PHALANX);
  EXPECT_EQ(store->saveCount(), saves);
  EXPECT_EQ(AchievementPopup::achievementsToShow, std::vector<std::string>{"PHALANX"});
}

// It is the presence of the name that blocks an unlock, not its value: the entry stays false, and
// no notice is queued.
TEST_F(AchievementsDataTest, AStoredFalseReadsAsLockedAndStillBlocksTheUnlock) {
  Stored(R"({"achievementsUnlocked":{"PHALANX":false}})");
  EXPECT_FALSE(AchievementsData::IsUnlocked(Type::PHALANX));
  AchievementsData::Unlock(Type::PHALANX);
  EXPECT_FALSE(AchievementsData::IsUnlocked(Type::PHALANX));
  EXPECT_TRUE(AchievementPopup::achievementsToShow.empty());
}

TEST_F(AchievementsDataTest, FieldsAndNamesOfANewerBuildSurviveASave) {
  Stored(R"({"achievementsUnlocked":{"SOME_LATER_ONE":true},"syncedAt":12})");
  AchievementsData::Unlock(Type::DROP_OFF_GOLD);
  // The new name is appended inside the inner object, behind the unknown one, and syncedAt keeps
  // its place after it.
  EXPECT_EQ(store->GetString("achievements"),
            R"({"achievementsUnlocked":{"SOME_LATER_ONE":true,"DROP_OFF_GOLD":true},"syncedAt":12})");
}

TEST_F(AchievementsDataTest, ADamagedTextIsKeptAsideBeforeTheFirstSave) {
  // Three kinds of damage: a text cut off in the middle, a root that is an array, and a proper
  // root whose inner field has the wrong type.
  const char* damaged[] = {R"({"achievementsUnlocked":{"SWORD_JU)", "[1,2]", R"({"achievementsUnlocked":[1]})"};
  for (const char* text : damaged) {
    // With no old store Restart copies nothing, so each text starts from an empty store. Otherwise
    // the copy set aside for the previous text would come along and the count below would be 2.
    store = nullptr;
    Restart();
    Stored(text);
    engine::Log::Clear();
    // This first read loads the text and logs the warning, before the unlock has saved anything.
    EXPECT_FALSE(AchievementsData::IsUnlocked(Type::SWORD_JUMP)) << text;
    EXPECT_TRUE(engine::Log::Contains("kept under \"achievements.damaged-")) << text;
    AchievementsData::Unlock(Type::THROW_A_SPEAR);
    EXPECT_EQ(store->GetString("achievements"), R"({"achievementsUnlocked":{"THROW_A_SPEAR":true}})");
    int asideCopies = 0;
    for (const auto& [key, value] : store->saved())
      if (key.rfind("achievements.damaged-", 0) == 0) {
        ++asideCopies;
        // The copy must equal the damaged text character for character, so that nothing in it is
        // lost to the save.
        EXPECT_EQ(value.textValue, text);
      }
    EXPECT_EQ(asideCopies, 1) << text;
  }
}

TEST_F(AchievementsDataTest, ASignedInPlayerGetsNoInGameNotice) {
  engine::SocialService::SetInstance(std::make_unique<SignedIn>());
  AchievementsData::Unlock(Type::MAX_POPULATION);
  // The signed-in rule concerns the notice alone; the achievement itself is still recorded.
  EXPECT_TRUE(AchievementsData::IsUnlocked(Type::MAX_POPULATION));
  EXPECT_TRUE(AchievementPopup::achievementsToShow.empty());
}
