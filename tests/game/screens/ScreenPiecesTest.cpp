// The small pieces the menu screens stand on: the fade curtain, the comic that waits for its
// music, the development switches that act only in a --debug run, the self-hiding notice and
// the English-only picture's stand-in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipAnimation.h"
#include "game/battle/hooks/Services.h"
#include "game/controls/UserInterface.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/screens/DebugController.h"
#include "game/screens/FadeOutIn.h"
#include "game/screens/Intro.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/LanguageManager.h"
#include "game/services/GameServices.h"

using namespace veloria;

// Lifting multiplies and dropping adds. After n frames a lifting curtain stands at 0.98 to the
// power n, so it nears zero without reaching it and has to be removed at a threshold.
TEST(FadeOutInTest, LiftingThinsTwoPercentAFrameUntilItGoesAndDroppingThickensThreePercent) {
  engine::World world;
  GameServices services;
  Services::Set(&services);
  FadeOutIn& fade = FadeOutIn::Create(world, 1);
  // The id is taken while the curtain lives. Later checks go by id, because the reference is no
  // longer valid once the curtain has removed itself.
  const uint64_t id = fade.object().id();
  world.Frame(1 / 60.0);
  ASSERT_TRUE(Services::Get().StartFadeOut()) << "found by its tag";
  world.Frame(1 / 60.0);
  EXPECT_NEAR(fade.canvas->alpha, 0.98f, 1e-5);
  // 0.98^n < 0.01 first at n = 228.
  for (int i = 1; i < 227; ++i) world.Frame(1 / 60.0);
  // One frame before the loop and 226 in it make 227 steps, leaving alpha near 0.0102, just above
  // the threshold. The next step gives about 0.00999, and one frame more leaves room for the
  // removal itself.
  EXPECT_TRUE(world.IsAlive(id));
  world.Frame(1 / 60.0);
  world.Frame(1 / 60.0);
  EXPECT_FALSE(world.IsAlive(id)) << "gone once nearly clear";
  EXPECT_FALSE(Services::Get().StartFadeOut());

  FadeOutIn& drop = FadeOutIn::Create(world, 0);
  drop.FadeIn();
  world.Frame(1 / 60.0);
  // This curtain starts at alpha 0, where scaling would leave it at 0 for good. One frame giving
  // 0.03 shows that the step does not merely multiply the present alpha.
  EXPECT_NEAR(drop.canvas->alpha, 0.03f, 1e-5);
  // The services object is local to this test, so the shared pointer to it must be cleared before
  // it goes out of scope.
  Services::Set(nullptr);
}

TEST(AnimationControlledMusicTest, TheComicStartsOnlyOnceItsTrackHasLoaded) {
  engine::AudioDevice::Instance().UseSilent();
  engine::World world;
  auto& o = world.CreateObject("Comic");
  auto& player = o.AddComponent<engine::ClipAnimation>();
  // With automatic play on, the clip could start by itself, and IsPlaying would say nothing about
  // the wait for the track.
  player.playAutomatically = false;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = AnimationControlledMusic::CLIP;
  clip->length = 10;
  player.clip = clip;
  auto& music = o.AddComponent<AnimationControlledMusic>();
  music.backgroundAudio = &world.CreateObject("Track").AddComponent<engine::MusicPlayer>();
  engine::AudioClip track("Theme", 22050, std::vector<int16_t>(22050, 0));
  track.loaded = false;  // still rendering
  music.backgroundAudio->SetClip(&track);
  // Half a second of frames goes by with the track unloaded. Both the animation and the hasPlayed
  // flag must stay untouched, so the wait is not a short time-out.
  for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(music.hasPlayed);
  // The flag changes on the same clip object the player was given, with no second SetClip, so the
  // component has to look at it again as frames pass.
  track.loaded = true;
  world.Frame(1 / 60.0);
  EXPECT_TRUE(player.IsPlaying());
  // This flag is what bars a second start. After the Stop below, the track is still loaded and the
  // animation idle, the same conditions that started it the first time.
  EXPECT_TRUE(music.hasPlayed);
  // Once started it is left alone, even after the comic ends.
  player.Stop();
  world.Frame(1 / 60.0);
  EXPECT_FALSE(player.IsPlaying());
}

TEST(DebugControllerTest, TheCampaignSwitchesActOnlyInADebugRun) {
  // The statics outlive a test, so an empty store goes in first, then the cached values are
  // dropped, and only then does Load read. In another order, values from an earlier test could
  // show through.
  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  CampaignData::ResetStaticState();
  ShopData::ResetStaticState();
  CampaignData::Load();
  engine::World world;
  auto& debug = world.CreateObject("Debug").AddComponent<DebugController>();
  // The starting level is read, not written as a number, so the checks hold whatever level a new
  // campaign begins at.
  const int start = CampaignData::level;
  UserInterface::debugCommandsEnabled = false;
  debug.NextLevel();
  EXPECT_EQ(CampaignData::level, start) << "one stray call must not move a save";
  UserInterface::debugCommandsEnabled = true;
  debug.NextLevel();
  EXPECT_EQ(CampaignData::level, start + 1);
  UserInterface::debugCommandsEnabled = false;
  // The switch is off again while the level stands one above the start, so a reset that ignored it
  // would show as a changed level.
  debug.ResetCampaign();
  EXPECT_EQ(CampaignData::level, start + 1);
  UserInterface::debugCommandsEnabled = true;
  debug.ResetCampaign();
  EXPECT_EQ(CampaignData::level, start);
  const int gems = ShopData::GetGems();
  debug.AddGems();
  EXPECT_EQ(ShopData::GetGems(), gems + 200);
  // Dropping the cached values makes the next GetGems go back to the store, which proves that
  // AddGems wrote the 200 through without a separate save.
  ShopData::ResetStaticState();  // as the next start of the program reads it
  EXPECT_EQ(ShopData::GetGems(), gems + 200) << "saved at once";
  UserInterface::debugCommandsEnabled = false;
  debug.AddGems();
  EXPECT_EQ(ShopData::GetGems(), gems + 200);
  CampaignData::ResetStaticState();
}

TEST(ScreenComponentsTest, ANoticeHidesAfterItsRealSecondsEvenWithTheClockStopped) {
  engine::World world;
  auto& notice = world.CreateObject("Notice");
  notice.SetActive(false);  // as the menu builds it: hidden until it has something to say
  // The delay is set while the notice is still inactive, so the count begins with the full value
  // when SetActive(true) shows it.
  notice.AddComponent<SetInActiveAfterTime>().secondsToWait = 1;
  notice.SetActive(true);
  world.clock().SetTimeScale(0);  // a paused screen still loses its notice
  // At 60 frames a second, 58 frames are about 0.97 s and the four after them bring it to about
  // 1.03 s. The one-second limit falls between the two checks, and rounding cannot tip either.
  for (int i = 0; i < 58; ++i) world.Frame(1 / 60.0);
  EXPECT_TRUE(notice.activeSelf());
  for (int i = 0; i < 4; ++i) world.Frame(1 / 60.0);
  EXPECT_FALSE(notice.activeSelf());
  // Shown again, it counts again from then.
  notice.SetActive(true);
  // Half a second is within a new one-second count. Had the old count of about 1.03 s been kept,
  // the notice would have gone at once.
  for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0);
  EXPECT_TRUE(notice.activeSelf());
}

TEST(ScreenComponentsTest, TheEnglishOnlyPictureGivesWayToItsStandInInChinese) {
  engine::World world;
  auto& holder = world.CreateObject("Sign");
  auto& swap = holder.AddComponent<ShowOrHideEnglish>();
  // Both pictures are children of the holder that carries the component. The holder itself stays
  // active, so switching either picture off does not stop the component from running.
  swap.english = &world.CreateObject("English", &holder);
  swap.alternate = &world.CreateObject("Other", &holder);
  // English comes round a second time to show that the swap also goes back, and it leaves the
  // shared language at English for the tests that follow.
  for (Language language : {Language::English, Language::Chinese, Language::English}) {
    LanguageManager::mLanguage = language;
    world.Frame(1 / 60.0);
    EXPECT_EQ(swap.english->activeSelf(), language == Language::English);
    EXPECT_EQ(swap.alternate->activeSelf(), language != Language::English);
  }
}
