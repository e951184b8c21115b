// The campaign map: where the trail's dots sit, the march over new ground only, the flag, the
// replay choice of a finished campaign, the read-outs and the development keys.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/MapMenu.h"
#include "game/screens/campaign/MapTrail.h"
#include "game/screens/campaign/PopEffect.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

// Checks where MapTrail puts its dots, then plays the whole map scene on a stored slot. The map
// tests save a slot first, open the scene through OpenScene, and then play frames or press keys
// while counting active dots per segment. What has already been marched is kept in a static of
// MapTrail, which outlives a world; the fixture clears it around each test, and within a test it
// makes a second visit differ from the first.
TEST(MapTrailDotsTest, DotsSitHalfAStepInAndAStepApart) {
  struct Case {
    float length;
    std::vector<float> at;
  };
  // A spacing is 0.4 here. The length over the spacing, rounded, gives the count, and the length
  // over the count gives the step: 1.4 makes 4 dots with a step of 0.35, the first at 0.175.
  const Case cases[] = {
      {1.0f, {0.25f, 0.75f}},            // 2.5 spacings round to even: 2 dots
      {1.4f, {0.175f, 0.525f, 0.875f, 1.225f}},  // 3.5 rounds to 4
      {0.4f, {0.2f}},
      {0.1f, {}},                         // shorter than half a spacing: no dot
      {0.0f, {}},
  };
  for (const Case& c : cases) {
    const std::vector<float> got = MapTrail::DotDistances(c.length);
    // The sizes must match before the loop, which indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.at.size()) << c.length;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.at[i], 1e-5f) << c.length;
  }
}

class MapTest : public CampaignScreensWorld {
 protected:
  MapTrail& Open() {
    OpenScene("Map");
    return Find<MapTrail>();
  }
  int ShownDots(const MapTrail& trail, size_t segment) const {
    int n = 0;
    for (auto* dot : trail.trail[segment]) n += dot->activeSelf() ? 1 : 0;
    return n;
  }
  bool FlagShown() { return world->FindPath("Map/Flag")->activeSelf(); }
};

TEST_F(MapTest, NewGroundIsMarchedDotByDotAndAReturnShowsItAtOnceWithoutTheArrival) {
  // At level 2 segment 0 is old ground, segment 1 is marched now and segment 2 is still ahead.
  StoreSlot(0, 2);
  MapTrail& trail = Open();
  ASSERT_EQ(trail.trail.size(), 12u);
  const int first = static_cast<int>(trail.trail[0].size());
  const int second = static_cast<int>(trail.trail[1].size());
  ASSERT_GT(second, 2);
  // Old ground (segment 0) shows at once; the new segment one dot per 0.35 s.
  EXPECT_EQ(ShownDots(trail, 0), first);
  // Opening the scene has already played two frames, so the march is measured from this count and
  // not from zero.
  const int early = ShownDots(trail, 1);
  // Just over one interval of 0.35 s and well short of two, so one more dot is due.
  Run(0.36);
  EXPECT_EQ(ShownDots(trail, 1), early + 1);
  EXPECT_FALSE(FlagShown());
  EXPECT_TRUE(services.Played("MapMarch"));
  // Time for every dot of the segment, with half a second left over for the flag to arrive.
  Run(0.36 * second + 0.5);
  EXPECT_EQ(ShownDots(trail, 1), second);
  EXPECT_TRUE(FlagShown());
  EXPECT_TRUE(services.Played("MapFlag"));
  EXPECT_EQ(MapTrail::levelDisplayedTo, 1);

  // Back on the map: everything at once, the flag placed, no arrival sound.
  world = std::make_unique<engine::World>();
  // The recorded sounds belong to the fixture and not to the world, so those of the first march
  // would still be here.
  services.sounds.clear();
  MapTrail& again = Open();
  Frame();
  EXPECT_EQ(ShownDots(again, 1), second);
  EXPECT_TRUE(FlagShown());
  EXPECT_FALSE(services.Played("MapFlag"));
  EXPECT_FALSE(services.Played("MapMarch"));
  EXPECT_EQ(again.trail[2].empty() ? 0 : ShownDots(again, 2), 0);
}

TEST_F(MapTest, TheFlagStartsTheBattleOfTheSlotsLevel) {
  StoreSlot(0, 5);
  MapTrail& trail = Open();
  trail.PlayButton();
  EXPECT_EQ(Game::levelToLoad, "Level5");
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Game");
}

TEST_F(MapTest, AFinishedCampaignOffersEveryLevelAndSavesTheChoiceAtOnce) {
  StoreSlot(0, 12);
  // StoreSlot has already saved, so this flag needs a save of its own to reach the store.
  CampaignData::isCampaignFinished = true;
  CampaignData::Save();
  MapTrail& trail = Open();
  Run(0.1);
  for (size_t i = 0; i < trail.trail.size(); ++i) EXPECT_EQ(ShownDots(trail, i), static_cast<int>(trail.trail[i].size()));
  // The start point's button picks level 1; the choice is in the store before any battle.
  engine::SceneObject* start = world->FindPath("Map/LevelButtons/Level0");
  ASSERT_NE(start, nullptr);
  start->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 1);
  // A wrong value in memory makes the check honest: after the load, 1 can only have come from the
  // store.
  CampaignData::finishedCampaignLevelSelected = 7;
  CampaignData::Load();
  EXPECT_EQ(CampaignData::finishedCampaignLevelSelected, 1);
  // The flag glides there and arrives once.
  services.sounds.clear();
  Run(2);
  // Counted exactly, since an arrival repeated on later frames would also pass a plain check that
  // it was played.
  EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), "MapFlag"), 1);
  // The replay choice wins over the slot's own level, which is 12.
  trail.PlayButton();
  EXPECT_EQ(Game::levelToLoad, "Level1");
}

TEST_F(MapTest, ReadOutsAndTheirReminders) {
  StoreSlot(0, 3, 1, 0, 0);
  ShopData::Load();
  // One gem below the reminder's threshold: 19 shows none and 20 does. For upgrade points a single
  // one is enough.
  ShopData::gems = 19;
  Open();
  MapMenu& menu = Find<MapMenu>();
  Frame();
  EXPECT_EQ(menu.gemsText->text(), "19");
  EXPECT_FALSE(menu.gemsToSpendNotification->activeSelf());
  EXPECT_FALSE(menu.upgradePointsToSpendNotification->activeSelf());
  EXPECT_EQ(menu.progressText->text(), "Level 3 (Hard)");
  ShopData::gems = 20;
  CampaignData::upgradePoints = 1;
  // The values were changed behind the menu's back; it picks them up on its next frame.
  Frame();
  EXPECT_TRUE(menu.gemsToSpendNotification->activeSelf());
  EXPECT_TRUE(menu.upgradePointsToSpendNotification->activeSelf());
}

TEST_F(MapTest, DevelopmentKeysActOnlyInADebugRunAndSpaceSkipsTheMarch) {
  StoreSlot(0, 3);
  MapTrail& trail = Open();
  // The fixture leaves debug commands off, so none of these keys may change the level, load a
  // scene or remove the slot.
  for (const char* key : {"R", "N", "P"}) {
    Press(key);
    Frame();
  }
  EXPECT_EQ(CampaignData::level, 3);
  EXPECT_TRUE(services.scenes.empty());
  EXPECT_TRUE(engine::Store::Instance().HasKey("campaign0"));
  Press("Space");
  Frame();
  EXPECT_TRUE(trail.shouldSkip);
  // Segment 2 is the new ground at level 3. All its dots are up after one frame, where the march
  // would need 0.35 s for each.
  EXPECT_EQ(ShownDots(trail, 2), static_cast<int>(trail.trail[2].size()));

  UserInterface::debugCommandsEnabled = true;
  Press("N");
  Frame();
  EXPECT_EQ(CampaignData::level, 4);
  // Takes the slot from level 4 back to 1 and loads the map again.
  Press("R");
  Frame();
  EXPECT_EQ(CampaignData::level, 1);
  ASSERT_FALSE(services.scenes.empty());
  EXPECT_EQ(services.scenes.back(), "Map");
}

}  // namespace
}  // namespace veloria::testing
