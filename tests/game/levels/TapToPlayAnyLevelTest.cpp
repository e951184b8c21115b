// The finished campaign's map tells once that every level is open: the notice shows on the
// first visit, its OK remembers that at once, and it stays away from then on (and from the map
// of a campaign still running).
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/screens/campaign/TapToPlayAnyLevelOnlyShowOnce.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

class TapToPlayAnyLevelTest : public CampaignScreensWorld {
 protected:
  engine::SceneObject* Notice() { return world->FindPath("Map/TapToPlayAnyLevel"); }
  void OpenMap(bool finished) {
    StoreSlot(0, 12);
    CampaignData::isCampaignFinished = finished;
    CampaignData::Save();
    OpenScene("Map");
  }
};

TEST_F(TapToPlayAnyLevelTest, TheNoticeShowsOnceOnTheFinishedMap) {
  OpenMap(true);
  ASSERT_NE(Notice(), nullptr);
  EXPECT_TRUE(Notice()->activeSelf());
  world->FindPath("Map/TapToPlayAnyLevel/Plate/Ok")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(Notice()->activeSelf());
  // Stored at once, not with the next save of anything else.
  EXPECT_FALSE(engine::Store::Instance().HasPendingChanges());
  EXPECT_EQ(engine::Store::Instance().GetInt(TapToPlayAnyLevelOnlyShowOnce::KEY), 1);
  OpenScene("Map");
  EXPECT_FALSE(Notice()->activeSelf());
}

TEST_F(TapToPlayAnyLevelTest, AMapOfARunningCampaignHasNoNotice) {
  OpenMap(false);
  ASSERT_NE(Notice(), nullptr);
  EXPECT_FALSE(Notice()->activeSelf());
  EXPECT_EQ(engine::Store::Instance().GetInt(TapToPlayAnyLevelOnlyShowOnce::KEY), 0);
}

}  // namespace
}  // namespace veloria::testing
