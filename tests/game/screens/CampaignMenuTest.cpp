// The campaign menu: straight to the difficulty choice when there is no campaign, a new
// campaign that starts clean in its slot, and the ways back.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/screens/campaign/CampaignMenu.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

// Opens the campaign menu over slots stored beforehand and taps its buttons by their scene path. A
// tap changes CampaignData and requests a scene, which services records instead of loading it, so
// the tests compare the slot values and the last requested name.
class CampaignMenuTest : public CampaignScreensWorld {
 protected:
  CampaignMenu& Open() {
    OpenScene("CampaignMenu");
    return Find<CampaignMenu>();
  }
  bool Shown(const std::string& path) { return world->FindPath(path)->activeInHierarchy(); }
  void Tap(const std::string& path) {
    engine::SceneObject* o = world->FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->Press();
    Frame();
  }
};

TEST_F(CampaignMenuTest, WithoutACampaignTheDifficultyChoiceOpensForTheFirstSlot) {
  // Another slot is made current on purpose, so that ending in slot 0 shows the menu's own choice
  // and not a leftover.
  CampaignData::saveSlotIndex = 2;
  Open();
  EXPECT_TRUE(Shown("CampaignMenu/NewCampaign"));
  EXPECT_FALSE(Shown("CampaignMenu/Slots"));
  Tap("CampaignMenu/NewCampaign/Plate/Hard");
  EXPECT_EQ(CampaignData::saveSlotIndex, 0);
  EXPECT_EQ(CampaignData::GetSaveSlotDifficulty(0), 1);
  EXPECT_EQ(CampaignData::GetSaveSlotProgress(0), 1);
  EXPECT_TRUE(CampaignData::isTrackingTotalPlayTime);
  EXPECT_EQ(Game::levelToLoad, "Level1");
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Game");
}

TEST_F(CampaignMenuTest, ANewCampaignInAnEmptySlotDoesNotInheritTheSlotOpenBefore) {
  // Slot 0 was played: a long total time and a replay pick of level 4.
  StoreSlot(0, 12, 2, 900);
  // These values differ from those a new campaign starts with (0, 13 and false), so anything
  // carried over into slot 1 would show. They are saved so that slot 0 can be read back at the
  // end.
  CampaignData::totalTime = 1234;
  CampaignData::finishedCampaignLevelSelected = 4;
  CampaignData::isCampaignFinished = true;
  CampaignData::Save();
  Open();
  EXPECT_TRUE(Shown("CampaignMenu/Slots"));
  EXPECT_EQ(world->FindPath("CampaignMenu/Slots/List/Slot0/Finished")->GetComponent<engine::Text>()->text(),
            "Campaign Finished");
  Tap("CampaignMenu/Slots/List/Slot1");
  EXPECT_TRUE(Shown("CampaignMenu/NewCampaign"));
  Tap("CampaignMenu/NewCampaign/Plate/Normal");
  EXPECT_EQ(CampaignData::saveSlotIndex, 1);
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, 0);
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 13);
  EXPECT_FALSE(CampaignData::isCampaignFinished);
  EXPECT_EQ(CampaignData::difficulty, 0);
  // The slot played before keeps its own values.
  CampaignData::SetSaveSlot(0);
  CampaignData::Load();
  // SetSaveSlot and Load have replaced the values of slot 1 in memory, so these come from what was
  // stored for slot 0.
  EXPECT_DOUBLE_EQ(CampaignData::totalTime, 1234);
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 4);
}

TEST_F(CampaignMenuTest, AnOpenSlotGoesToTheMapAndEscapeToTheMainMenu) {
  // Difficulty 1 reads as Hard, and 75 seconds as one minute and fifteen: 01:15.
  StoreSlot(1, 6, 1, 75);
  Open();
  EXPECT_EQ(world->FindPath("CampaignMenu/Slots/List/Slot1/Progress")->GetComponent<engine::Text>()->text(),
            "Level 6 (Hard)");
  EXPECT_EQ(world->FindPath("CampaignMenu/Slots/List/Slot1/Title")->GetComponent<engine::Text>()->text(),
            "Continue Campaign (01:15)");
  // The slot already holds a campaign, so the tap skips the difficulty choice, loads level 6 and
  // asks for the map.
  Tap("CampaignMenu/Slots/List/Slot1");
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Map");
  EXPECT_EQ(CampaignData::level, 6);
  Press("Escape");
  Frame();
  EXPECT_EQ(services.scenes.back(), "MainMenu");
}

}  // namespace
}  // namespace veloria::testing
