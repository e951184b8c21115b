// The campaign menu's slot entries: empty, in progress and finished slots, opening and
// deleting them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/battle/hooks/Services.h"
#include "game/progress/CampaignData.h"
#include "game/progress/SaveSlot.h"

using namespace veloria;

namespace {

// Drives SaveSlot entries from stored campaign texts and checks the labels, previews, static
// campaign fields and menu calls that result. The fixture installs an in-memory store and a hook
// object that records calls, then builds three inactive slots, each with its own buttons and
// twelve previews. A test writes its "campaignN" text first and only then activates slot N through
// Shown, because the slot is expected to show the stored state by the time Shown returns. What a
// press does is judged by the saved slot index and by the order of the recorded calls.
struct Menu : Services::Hooks {
  std::vector<std::string> calls;
  void LoadLevel(const std::string& name, bool showImage, float minimum) override {
    calls.push_back("Load:" + name + (showImage ? "+image" : ""));
  }
  void StartNewCampaignButton() override { calls.push_back("NewCampaign"); }
  void AdLevelChoose() override { calls.push_back("AdLevelChoose"); }
  void AdCom() override { calls.push_back("AdCom"); }
  std::string Localize(const std::string& term) override { return term; }
};

class SaveSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    Services::Set(&menu);
    engine::SceneObject& list = world.CreateObject("Slots");
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& o = world.CreateObject("Slot" + std::to_string(i), &list);
      // The slot stays inactive while its buttons and previews are wired up below, and until the
      // test has stored its text.
      o.SetActive(false);
      SaveSlot& s = o.AddComponent<SaveSlot>();
      s.deleteButton = &world.CreateObject("Delete", &o);
      s.confirmDeletion = &world.CreateObject("Confirm", &o);
      for (int l = 0; l < 12; ++l) s.levelPreviews.push_back(&world.CreateObject("Preview", &o));
      slots.push_back(&s);
    }
  }
  void TearDown() override {
    // Services holds a plain pointer to the menu member, so it has to be cleared before the
    // fixture is destroyed.
    Services::Set(nullptr);
    engine::Store::SetInstance(nullptr);
    CampaignData::ResetStaticState();
  }
  void Store(int slot, const std::string& text) { engine::Store::Instance().SetString("campaign" + std::to_string(slot), text); }
  SaveSlot& Shown(int i) {
    slots[i]->object().SetActive(true);
    return *slots[i];
  }
  engine::World world;
  Menu menu;
  std::vector<SaveSlot*> slots;
};

}  // namespace

TEST_F(SaveSlotTest, AnEmptySlotOffersANewCampaign) {
  SaveSlot& s = Shown(1);
  EXPECT_FALSE(s.isActiveSaveSlot);
  EXPECT_EQ(s.titleText.text, "New Campaign");
  EXPECT_EQ(s.currentProgressText.text, "");
  EXPECT_FALSE(s.deleteButton->activeSelf());
  s.Press();
  EXPECT_EQ(CampaignData::saveSlotIndex, 1);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"AdCom", "NewCampaign"}));
}

TEST_F(SaveSlotTest, ASlotInProgressShowsLevelDifficultyAndTime) {
  Store(2, R"({"level":4,"difficulty":1,"time":75.9})");
  SaveSlot& s = Shown(2);
  EXPECT_TRUE(s.isActiveSaveSlot);
  EXPECT_EQ(s.currentProgressText.text, "Level 4 (Hard)");
  // 75.9 seconds are cut to 75, which is 1 minute 15; rounding would give 01:16.
  EXPECT_EQ(s.titleText.text, "Continue Campaign (01:15)");
  // Levels count from 1 and previews from 0, so level 4 lights index 3.
  EXPECT_TRUE(s.levelPreviews[3]->activeSelf());
  EXPECT_FALSE(s.levelPreviews[0]->activeSelf());
  s.Press();
  EXPECT_EQ(CampaignData::saveSlotIndex, 2);
  EXPECT_EQ(CampaignData::level, 4);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"AdLevelChoose", "Load:Map"}));
}

TEST_F(SaveSlotTest, AFinishedSlotShowsItsTimeAndTheFinishedText) {
  Store(0, R"({"level":12,"difficulty":2,"time":3600,"isCampaignFinished":true})");
  SaveSlot& s = Shown(0);
  // Minutes do not roll over into hours: 3600 seconds show as 60:00.
  EXPECT_EQ(s.currentProgressText.text, "Insane (60:00)");
  EXPECT_TRUE(s.campaignedFinishedText.shown);
  EXPECT_EQ(s.campaignedFinishedText.text, "Campaign Finished");
  EXPECT_FALSE(s.titleText.shown);
  EXPECT_TRUE(s.levelPreviews[11]->activeSelf());
}

TEST_F(SaveSlotTest, DeletingAfterConfirmationEmptiesTheSlot) {
  Store(1, R"({"level":3,"difficulty":0,"time":10})");
  SaveSlot& s = Shown(1);
  s.Delete();
  EXPECT_TRUE(s.confirmDeletion->activeSelf());
  EXPECT_FALSE(s.deleteButton->activeSelf());
  s.CancelDelete();
  EXPECT_FALSE(s.confirmDeletion->activeSelf());
  // Cancelling ends the first request, so deletion has to be asked for again before it is
  // confirmed.
  s.Delete();
  s.ConfirmDelete();
  EXPECT_FALSE(engine::Store::Instance().HasKey("campaign1"));
  EXPECT_FALSE(s.isActiveSaveSlot);
  EXPECT_EQ(s.titleText.text, "New Campaign");
}

TEST_F(SaveSlotTest, AnOutOfRangeStoredLevelShowsNoMissingPreview) {
  // Both numbers are pulled back to the highest known value: level 40 becomes 12 and difficulty 9
  // reads as Insane, the same as 2. Used as it stands, level 40 would point at preview 39 of a
  // list of twelve.
  Store(0, R"({"level":40,"difficulty":9,"time":-5})");
  SaveSlot& s = Shown(0);
  EXPECT_EQ(s.currentProgressText.text, "Level 12 (Insane)");
  EXPECT_TRUE(s.levelPreviews[11]->activeSelf());
}
