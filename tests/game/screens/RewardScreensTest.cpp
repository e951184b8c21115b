// The end-of-battle rewards: the gem fly-in (pictures per reward, the counter, an early end
// when the balance moves, the landing that always comes), the unlock notice queue and the
// end of the campaign with its one-time gem bonus.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/campaign/EndOfGame.h"
#include "game/screens/campaign/GemRewardEffect.h"
#include "game/screens/campaign/MenuParts.h"
#include "game/screens/campaign/UnitUnlocked.h"
#include "tests/game/screens/CampaignScreensWorld.h"

namespace veloria::testing {
namespace {

// Plays the screens that follow a battle: the gem fly-in, the flight of one picture, the queue of
// unlock notices and the end of the campaign. The gem tests raise the balance, start the effect
// and play frames until it removes itself, reading the counter as it goes. The unlock tests fill a
// static queue before they show the notice, and the campaign tests store a slot before they open
// the scene. Gems live in ShopData's statics and in the store, which outlast a world, so a test
// can swap the world and see what was kept.
class GemRewardTest : public CampaignScreensWorld {
 protected:
  void SetUp() override {
    CampaignScreensWorld::SetUp();
    engine::SceneObject& root = menu::CanvasRoot(*world, "Screen");
    engine::SceneObject& pad = menu::Node(root, "Pad", {1, 1}, {-100, -100}, {50, 50});
    // StartGemRewardEffect is given no pad or counter, only the world and numbers; these tags are
    // what mark the two objects for it.
    pad.SetTag("gemsLandingPad");
    counter = &menu::Label(menu::Node(root, "Count", {1, 1}, {-200, -100}, {100, 50}), 30);
    counter->object().SetTag("gemsText");
    ShopData::Load();
    // As on the win screen: the game is paused, the effect runs on real time.
    world->clock().SetTimeScale(0);
    Frame();
  }
  // The reward given and shown as the battle does: the balance first, then the fly-in.
  GemRewardEffect* Reward(int gems) {
    // The effect ends early when the balance moves, so gems given after its start would look like
    // a new balance and stop it.
    ShopData::GiveGems(gems, false);
    return StartGemRewardEffect(*world, 0, gems);
  }
  int Pictures() {
    std::vector<GemRewardEffectGem*> gems;
    world->FindComponents(gems, true);
    return static_cast<int>(gems.size());
  }
  bool EffectRuns() { return world->FindComponent<GemRewardEffect>(true) != nullptr; }
  engine::Text* counter = nullptr;
};

TEST_F(GemRewardTest, EachRewardFliesItsPicturesAndTheCounterEndsOnTheExactTotal) {
  struct Case {
    int gems, pictures, increment;
  };
  // Pictures times increment may fall short of the reward: 833 pictures of 6 make 4998 of 5000,
  // and the counter must still end on 5000.
  const Case cases[] = {{9, 9, 1}, {500, 125, 4}, {1500, 375, 4}, {5000, 833, 6}, {7000, 700, 10}};
  for (const Case& c : cases) {
    // Starting from zero makes the final total equal to the reward alone.
    ShopData::gems = 0;
    GemRewardEffect* effect = Reward(c.gems);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->gemsAvatarsToCreate, c.pictures) << c.gems;
    EXPECT_EQ(effect->gemIncrementPerGem, c.increment) << c.gems;
    // While paused the effect makes one picture a frame; every one of them lands.
    bool climbing = true;
    int last = 0;
    // The cap of 1500 frames is 25 s. The largest case makes 833 pictures at one a frame, about 14
    // s, which leaves time for the last to land.
    for (int frame = 0; frame < 60 * 25 && EffectRuns(); ++frame) {
      Frame();
      // std::stoi throws on an empty string, so a counter not yet written counts as zero.
      const int shown = std::stoi(counter->text().empty() ? "0" : counter->text());
      // Once the count has dropped this stays false, so a single step back anywhere in the flight
      // fails the case.
      climbing = climbing && shown >= last;
      last = shown;
    }
    EXPECT_FALSE(EffectRuns()) << c.gems << ": the effect never ended";
    EXPECT_TRUE(climbing) << c.gems;
    EXPECT_EQ(counter->text(), std::to_string(c.gems));
    EXPECT_EQ(Pictures(), 0);
  }
  EXPECT_TRUE(services.Played("GemsCreate"));
  EXPECT_TRUE(services.Played("GemsDestroy"));
  EXPECT_TRUE(services.Played("GemDestroy"));
}

TEST_F(GemRewardTest, NothingToFlyEndsAtOnceAndANewBalanceStopsTheFlight) {
  // A reward of zero has no picture whose landing could end it, so the effect must end by itself
  // within a frame.
  Reward(0);
  Frame();
  EXPECT_FALSE(EffectRuns());
  EXPECT_EQ(counter->text(), "0");

  Reward(300);
  Run(0.3);
  EXPECT_TRUE(EffectRuns());
  ShopData::GiveGems(5, false);  // a purchase while the pictures fly
  Frame();
  EXPECT_FALSE(EffectRuns());
  // The counter jumps to the total of its own reward, 300, and not to the new balance of 305.
  EXPECT_EQ(counter->text(), "300");
}

TEST(RewardFlightTest, TheLandingLegNeverOvershoots) {
  // Times far beyond the length of the leg must still give at most 1, or the picture would fly
  // past its pad.
  for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 3.0f, 50.0f}) {
    const float p = RewardFlight::LandingProgress(t, 0.5f);
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f) << t;
  }
  EXPECT_FLOAT_EQ(RewardFlight::LandingProgress(2.0f, 0.5f), 1.0f);
  RewardFlight flight;
  flight.Start({0, 0});
  flight.landingPad = {900, 400};
  bool landed = false;
  // Limited to 300 steps, or 5 s, so a flight that never lands fails the test instead of hanging
  // it.
  for (int i = 0; i < 60 * 5 && !landed; ++i) landed = flight.Step(1.0f / 60);
  EXPECT_TRUE(landed);
}

class UnitUnlockedTest : public CampaignScreensWorld {
 protected:
  void SetUp() override {
    CampaignScreensWorld::SetUp();
    // The queue is static, so names left by another test would be shown here first. TearDown
    // clears it for the same reason.
    UnitUnlocked::unitsToUnlock.clear();
    notice = &world->CreateObject("Notice");
    // Hidden while it is being filled: a test queues its units first and then shows the notice,
    // which reads the queue on the next frame.
    notice->SetActive(false);
    unlocked = &notice->AddComponent<UnitUnlocked>();
    // The index is the unit type's number, which is why the tests compare ShownStuff with a cast
    // UnitType.
    for (int i = 0; i < UnitUnlocked::UNIT_TYPE_COUNT; ++i)
      unlocked->unlockedStuff[static_cast<size_t>(i)] = &world->CreateObject("Stuff" + std::to_string(i), notice);
  }
  void TearDown() override {
    UnitUnlocked::unitsToUnlock.clear();
    CampaignScreensWorld::TearDown();
  }
  int ShownStuff() {
    for (int i = 0; i < UnitUnlocked::UNIT_TYPE_COUNT; ++i)
      if (unlocked->unlockedStuff[static_cast<size_t>(i)]->activeSelf()) return i;
    return -1;
  }
  engine::SceneObject* notice = nullptr;
  UnitUnlocked* unlocked = nullptr;
};

TEST_F(UnitUnlockedTest, QueuedSoldiersAreShownOneAfterAnotherInOrder) {
  EXPECT_TRUE(UnitUnlocked::AddUnitToUnlock("ARCHER"));
  EXPECT_TRUE(UnitUnlocked::AddUnitToUnlock("CASTLE_ARCHER"));
  // A name that is no unit type is refused and not queued; otherwise the queue would not be empty
  // after the two archers.
  EXPECT_FALSE(UnitUnlocked::AddUnitToUnlock("DRAGON"));
  notice->SetActive(true);
  Frame();
  EXPECT_EQ(ShownStuff(), static_cast<int>(UnitUnlocked::UnitType::ARCHER));
  // With a unit still waiting, closing moves on to it and leaves the notice up.
  unlocked->Close();
  Frame();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(ShownStuff(), static_cast<int>(UnitUnlocked::UnitType::CASTLE_ARCHER));
  EXPECT_TRUE(UnitUnlocked::unitsToUnlock.empty());
}

TEST_F(UnitUnlockedTest, AnEmptyQueueHidesTheNotice) {
  notice->SetActive(true);
  Frame();
  EXPECT_FALSE(notice->activeSelf());
}

class EndOfGameTest : public CampaignScreensWorld {
 protected:
  EndOfGame& Open() {
    OpenScene("EndOfGame");
    return Find<EndOfGame>();
  }
};

TEST(EndOfGameTimeTest, MinutesAndSecondsArePaddedUpToNineAndNotCapped) {
  // Fractions of a second are dropped: 125.7 becomes 125, which is 2 minutes and 5 seconds. There
  // are no hours, so 6000.9 reads as 100 minutes.
  const std::pair<double, const char*> cases[] = {
      {0, "00:00"}, {125.7, "02:05"}, {599, "09:59"}, {600, "10:00"}, {6000.9, "100:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(EndOfGame::FormatTime(seconds), text) << seconds;
}

TEST_F(EndOfGameTest, TheBonusIsPaidWhenTheScreenStartsAndOnlyOncePerDifficulty) {
  StoreSlot(0, 12, 1, 3000);
  ShopData::Load();
  Open();
  // Paid and marked before the fly-in's 1.5 s: leaving now loses nothing.
  EXPECT_EQ(ShopData::GetGems(), 1000);
  EXPECT_EQ(engine::Store::Instance().GetInt("FinishedCampaignGemReward1", 0), 1);
  // Clears the balance in memory, so the 1000 read after the load can only come from the store.
  ShopData::ResetStaticState();
  ShopData::Load();
  EXPECT_EQ(ShopData::GetGems(), 1000);
  // Just past the 1.5 s wait, so the fly-in has begun.
  Run(1.6);
  EXPECT_TRUE(services.Played("GemsCreate"));

  world = std::make_unique<engine::World>();
  Open();
  // Longer than the wait, so a bonus paid late on the second visit would show as well.
  Run(2);
  EXPECT_EQ(ShopData::GetGems(), 1000);
  // Another difficulty has its own bonus.
  CampaignData::difficulty = 2;
  world = std::make_unique<engine::World>();
  Open();
  // The 1000 from before plus 1500 for difficulty 2.
  EXPECT_EQ(ShopData::GetGems(), 2500);
}

TEST_F(EndOfGameTest, TheWholePlayTimeIsTheCampaignTimePlusTheLostBattles) {
  StoreSlot(0, 12, 0, 125.7);
  // Set after StoreSlot has saved, so the screen takes these two from memory.
  CampaignData::isTrackingTotalPlayTime = true;
  CampaignData::totalTime = 60;
  EndOfGame& end = Open();
  EXPECT_EQ(end.timeToFinish->text(), "02:05");
  // 125.7 and 60 make 185.7 seconds, shown as 3 minutes and 5 seconds.
  EXPECT_EQ(end.totalTimeToFinish->text(), "03:05");
  EXPECT_TRUE(end.totalPlayTime->activeSelf());
  EXPECT_EQ(end.difficlty->text(), "Normal");
}

}  // namespace
}  // namespace veloria::testing
