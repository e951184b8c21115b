// The thin platform services: the rate prompt's conditions and its desktop rule, sign-in only
// with a game service, remote tuning and its listeners, the advert test group kept per
// installation, and analytics going to the debug log only when asked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/RemoteSettings.h"
#include "engine/host/SocialService.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "game/progress/CampaignData.h"
#include "game/screens/IOSMainMenu.h"
#include "game/screens/RateMenu.h"
#include "game/services/KerolanAnalytics.h"
#include "game/services/RemoteTuningVariables.h"

using namespace veloria;

namespace {

// A phone platform: a store page and a game service whose sign-in answers as scripted.
struct PhonePlatform : engine::SocialService {
  // signsIn scripts the answer to the next sign-in; signedIn is the state that sign-in leaves
  // behind.
  bool signsIn = true;
  bool signedIn = false;
  std::vector<std::string> opened;
  bool IsActive() const override { return true; }
  bool IsSignedIn() const override { return signedIn; }
  // Answers inside the call, with no frame in between. The state is set first, so a callback that
  // asks IsSignedIn() already gets the new result.
  void Authenticate(std::function<void(bool)> answer) override {
    signedIn = signsIn;
    answer(signsIn);
  }
  std::string StoreLink() const override { return "market://details?id=veloria"; }
  // Only records the address, so a test can check what would have been opened.
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class PlatformExtrasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::MemoryStore>();
    // The pointer is taken before the move, which leaves owned empty. The engine's static instance
    // owns the store from then on, and this fixture only borrows it.
    store = owned.get();
    engine::Store::SetInstance(std::move(owned));
    RateMenu::IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION = true;
    root = &world.CreateObject("Menu");
    root->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    // No service is also the desktop's state, so a test that does not call Phone() runs as the
    // desktop.
    engine::SocialService::SetInstance(nullptr);
    RateMenu::IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION = true;
  }
  // Installs a fresh phone on each call and returns a borrowed reference, through which a test
  // scripts the answer or reads the opened pages. The reference is good until another service is
  // installed.
  PhonePlatform& Phone() {
    auto owned = std::make_unique<PhonePlatform>();
    PhonePlatform& phone = *owned;
    engine::SocialService::SetInstance(std::move(owned));
    return phone;
  }
  void SlotAtLevel(int slot, int level) {
    // Writes a campaign save holding nothing but the level: SlotAtLevel(2, 5) stores {"level":5}
    // under "campaign2".
    store->SetString("campaign" + std::to_string(slot), R"({"level":)" + std::to_string(level) + "}");
  }
  // One start of the program that reaches the main menu: whether the prompt showed.
  bool StartShowsPrompt() {
    // The flag is static and would stay cleared after the first check. Setting it again makes one
    // test process act as several program starts, while the counters in the store carry on.
    RateMenu::IS_FIRST_TIME_ON_GAME_MENU_THIS_SESSION = true;
    RateMenu& rate = RateMenu::Build(*root);
    rate.Init();
    // Read before the object is destroyed, because rate refers to a component of that object.
    const bool shown = rate.object().activeSelf();
    world.DestroyImmediate(rate.object());
    return shown;
  }

  engine::World world;
  engine::MemoryStore* store = nullptr;
  engine::SceneObject* root = nullptr;
};

}  // namespace

TEST_F(PlatformExtrasTest, RatePromptAsksOnceFromTheFifthStartOnceASlotIsPastItsFourthLevel) {
  Phone();
  struct Case {
    const char* what;
    int bestSlotLevel;
    std::vector<bool> shownPerStart;
  };
  const Case cases[] = {
      {"a good slot: the fifth start asks, later ones never", 5, {false, false, false, false, true, false, false}},
      {"every slot at most 4: never", 4, {false, false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Clears the start counter and the "asked" mark, so the second case counts from zero again.
    store->DeleteAll();
    // Slot 0 stays at level 2 in both cases. The first case still asks, so one slot past level 4
    // is enough and the slots behind it do not hold it back.
    SlotAtLevel(0, 2);
    SlotAtLevel(2, c.bestSlotLevel);
    std::vector<bool> shown;
    for (size_t start = 0; start < c.shownPerStart.size(); ++start) shown.push_back(StartShowsPrompt());
    EXPECT_EQ(shown, c.shownPerStart) << c.what;
    // All seven starts are counted, including the two after the prompt has been shown.
    EXPECT_EQ(store->GetInt("NumberTimesOpenedApp"), 7) << c.what;
  }
  // Once the campaign gets there, the next start asks.
  SlotAtLevel(1, 6);
  // Carries on from the second case: seven starts are stored and nothing has been asked, so this
  // eighth start asks as soon as slot 1 is at level 6.
  EXPECT_TRUE(StartShowsPrompt());
  EXPECT_EQ(store->saved().at("hasAskedToRate").intValue, 1);
}

TEST_F(PlatformExtrasTest, RatePromptChecksOncePerRunAndRateOpensTheStorePage) {
  PhonePlatform& phone = Phone();
  // Nine earlier starts are stored, so Init makes this the tenth, well past the fifth. With slot 0
  // at level 8 both conditions hold.
  store->SetInt("NumberTimesOpenedApp", 9);
  SlotAtLevel(0, 8);
  RateMenu& rate = RateMenu::Build(*root);
  rate.Init();
  ASSERT_TRUE(rate.object().activeSelf());
  rate.Rate();
  EXPECT_EQ(phone.opened, std::vector<std::string>{"market://details?id=veloria"});
  EXPECT_FALSE(rate.object().activeSelf());
  rate.Init();  // back on the main menu in the same run: no second count
  EXPECT_EQ(store->GetInt("NumberTimesOpenedApp"), 10);
}

TEST_F(PlatformExtrasTest, WithoutAStoreTheRatePromptNeverShowsAndTheChanceIsKept) {
  // The same counter and level as in the test before, but with no Phone(), so the missing store
  // page is what keeps the prompt away.
  store->SetInt("NumberTimesOpenedApp", 9);
  SlotAtLevel(0, 8);
  EXPECT_FALSE(StartShowsPrompt());
  // The start is counted but the "asked" mark is not set, so a later start with a store page could
  // still ask.
  EXPECT_EQ(store->GetInt("hasAskedToRate"), 0);
  EXPECT_EQ(store->GetInt("NumberTimesOpenedApp"), 10);
}

TEST_F(PlatformExtrasTest, SignInButtonsFollowTheGameServicesAnswer) {
  struct Case {
    const char* what;
    bool service;
    bool signsIn;
    bool signin, leaderboard;
    int stored;  // "IOSLogin", -1 when never written
  };
  const Case cases[] = {
      {"no game service (the desktop)", false, false, false, false, -1},
      {"signed in", true, true, false, true, 1},
      {"not signed in", true, false, true, false, 0},
  };
  for (const Case& c : cases) {
    // Removes the "IOSLogin" left by the case before, so -1 really means that this case wrote
    // nothing.
    store->DeleteAll();
    if (c.service) Phone().signsIn = c.signsIn;
    else engine::SocialService::SetInstance(nullptr);
    IOSMainMenu& menu = IOSMainMenu::Build(*root);
    world.Frame(0.02);  // the menu starts and signs in
    EXPECT_EQ(menu.signinButton->activeSelf(), c.signin) << c.what;
    EXPECT_EQ(menu.leaderboardButton->activeSelf(), c.leaderboard) << c.what;
    // GetInt alone could not tell a stored 0, a refused sign-in, from a key that was never
    // written, so HasKey is asked first.
    EXPECT_EQ(store->HasKey("IOSLogin") ? store->GetInt("IOSLogin") : -1, c.stored) << c.what;
    world.DestroyImmediate(menu.object());
  }
}

TEST_F(PlatformExtrasTest, RemoteTuningTellsEachListenerOncePerFetchEvenWhenOneLeavesDuringTheNotice) {
  auto owned = std::make_unique<engine::MemoryRemoteSettings>();
  // The reference stays usable after the move because the static instance keeps the object alive
  // until the last line of the test.
  engine::MemoryRemoteSettings& settings = *owned;
  engine::RemoteSettings::SetInstance(std::move(owned));
  auto& first = world.CreateObject("Tuning").AddComponent<RemoteTuningVariables>();
  auto& second = world.CreateObject("Tuning2").AddComponent<RemoteTuningVariables>();
  EXPECT_EQ(RemoteTuningVariables::instance, &first);
  EXPECT_EQ(first.endessRotlingsAdFrequency, 1);  // the defaults without a fetch

  std::vector<std::string> told;
  // Empty objects whose addresses serve as the listeners' keys; RemoveListener finds an entry by
  // the same address.
  struct Self {};
  Self a, b, gone;
  // This listener removes itself while the notice is going round. The round must survive the
  // change to its list and still reach b, which was added after it.
  RemoteTuningVariables::AddListener(&a, [&] {
    told.push_back("a");
    RemoteTuningVariables::RemoveListener(&a);  // leaves while it is told
  });
  RemoteTuningVariables::AddListener(&b, [&] { told.push_back("b"); });
  RemoteTuningVariables::AddListener(&gone, [&] { told.push_back("gone"); });
  RemoteTuningVariables::RemoveListener(&gone);
  settings.SetInt("endessRotlingsAdFrequency", 3);
  settings.SetBool("rotlingsThemeOnMainMenu", true);
  // The first fetch tells a and b, the second only b, which gives a, b, b in total. The listener
  // removed before the first fetch is never told.
  settings.Fetch();
  EXPECT_EQ(told, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(first.endessRotlingsAdFrequency, 3);
  EXPECT_TRUE(first.rotlingsThemeOnMainMenu);
  EXPECT_FALSE(first.isChristmas);
  EXPECT_EQ(second.endessRotlingsAdFrequency, 1);  // the passive copy is not subscribed
  settings.Fetch();
  EXPECT_EQ(told, (std::vector<std::string>{"a", "b", "b"}));
  // The listener captures locals of this test, while the list is static. It has to leave before
  // those locals go out of scope.
  RemoteTuningVariables::RemoveListener(&b);
  world.DestroyImmediate(first.object());
  // The second copy is still alive here but does not take the first one's place as the instance.
  EXPECT_EQ(RemoteTuningVariables::instance, nullptr);
  world.DestroyImmediate(second.object());
  engine::RemoteSettings::SetInstance(nullptr);
}

TEST_F(PlatformExtrasTest, TheAdvertTestGroupIsDrawnOnceAndKept) {
  const bool first = ABTestGroup::IsInAdTestGroup();
  // The draw must be written to the store at once, since later calls rely on finding it there.
  ASSERT_TRUE(store->saved().count("AB_IsInAdTestGroup"));
  // With an even draw on each call, twenty answers in a row would match the first only about once
  // in a million runs, so agreement shows that the stored group is used.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(ABTestGroup::IsInAdTestGroup(), first);
  // Tries both stored values, so one of them differs from the group drawn above. The store must
  // win over anything remembered from that draw.
  for (int stored : {0, 1}) {
    store->SetInt("AB_IsInAdTestGroup", stored);
    EXPECT_EQ(ABTestGroup::IsInAdTestGroup(), stored == 1);
  }
}

TEST(KerolanAnalytics, EventsReachTheDebugLogOnlyWhenAsked) {
  // The log is shared by the whole process, so lines from earlier tests are dropped before
  // counting.
  engine::Log::Clear();
  KerolanAnalytics::writeToDebugLog = false;
  KerolanAnalytics::ReportEvent("", "DamageDealt", 12);
  EXPECT_TRUE(engine::Log::Lines().empty());
  KerolanAnalytics::writeToDebugLog = true;
  KerolanAnalytics::ReportEvent("", "DamageDealt", 12);
  // Without a value the line ends after the name; with 12 it gets " +12".
  KerolanAnalytics::ReportEvent("TutorialStep3");
  KerolanAnalytics::writeToDebugLog = false;
  EXPECT_EQ(engine::Log::Lines(), (std::vector<std::string>{"Analytics: DamageDealt +12", "Analytics: TutorialStep3"}));
}
