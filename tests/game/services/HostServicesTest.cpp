// The game's side of the host bridge, played against a scripted host that answers as a phone
// host would: the placements of every advert hook, the receiver's start-up, rewarded videos
// answered, failed, late, twice or never, channel answers good and malformed, quitting, and
// the settings items a channel asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/FakeHost.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/AdShowView.h"
#include "game/services/AdShow.h"
#include "game/services/ClientIdeMessage.h"
#include "game/services/ClientIdeSystem.h"
#include "game/services/LanguageManager.h"

using namespace veloria;
using engine::FakeHost;
using engine::HostCall;
using engine::HostMessageKind;

namespace {

// Requests go out through the host bridge, and the fake host queues its answers until
// DeliverMessages is called. The receiver then passes each one to the callback waiting for it.
// Nothing arrives on its own, so a test decides exactly when an answer comes.
class HostServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    auto owned = std::make_unique<FakeHost>();
    // The plain pointer is taken before the move, since afterwards the unique_ptr is empty and the
    // bridge owns the host.
    host = owned.get();
    engine::HostBridge::SetInstance(std::move(owned));
    // The receiver must come after the host is installed, because it reports onReady as soon as it
    // is added.
    receiver = &world.CreateObject("AndroidObject").AddComponent<ClientIdeMessage>();
  }
  void TearDown() override {
    LanguageManager::mLanguage = Language::English;
    // The world is a member and outlives TearDown, so the receiver is destroyed by hand while the
    // host is still installed. Clearing the bridge then frees the host and leaves the plain
    // pointer unusable.
    world.DestroyImmediate(receiver->object());
    engine::HostBridge::SetInstance(nullptr);
  }
  // A video request as the rewarded-video callers make it; answers are counted.
  void AskVideo(const std::string& reward, std::vector<bool>& answers) {
    // The callback keeps a reference to the vector, so the vector must live until the answer has
    // been delivered or can no longer come.
    ClientIdeSystem::Control(ClientIde::Video, reward, true, [&answers](bool watched) { answers.push_back(watched); });
  }
  void AskChannel(std::vector<ChannelObj>& answers) {
    ClientIdeSystem::Control(ClientIde::ChannelInfo, [&answers](const ChannelObj& c) { answers.push_back(c); });
  }

  engine::World world;
  // Not owned: the bridge holds the host, and this pointer is good from SetUp until TearDown
  // clears the bridge.
  FakeHost* host = nullptr;
  // Owned by its object in the world. It is used to look at the callbacks still pending, Action
  // for videos and ActionCh for the channel.
  ClientIdeMessage* receiver = nullptr;
};

}  // namespace

TEST_F(HostServicesTest, EveryAdvertHookCallsItsHostMethodWithItsPlacement) {
  struct Case {
    void (*hook)();
    // The whole list is compared, in order, so an extra call fails as well as a wrong one. AdPause
    // is the hook here that makes two.
    std::vector<HostCall> calls;
  };
  const Case cases[] = {
      {AdShow::AdCom, {{"ADShowNative", "101"}}},
      {AdShow::AdLoad, {{"ADShowNative", "102"}}},
      {AdShow::AdWin, {{"TestADShowNative", "103"}}},
      {AdShow::AdLost, {{"TestADShowNative", "104"}}},
      {AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
      {AdShow::AdHome, {{"ADShowNative", "106"}}},
      {AdShow::AdOther, {{"ADShowNative", "107"}}},
      {AdShow::AdInGame, {{"ADShowNative", "108"}}},
      {AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
      {AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
      {AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
      {AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
      {AdShow::AdQuit, {{"ADShowQuit", ""}}},
      {AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
      {AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // This drops the onReady call made during SetUp as well as the calls of the hook before.
    host->ClearCalls();
    cases[i].hook();
    EXPECT_EQ(host->calls(), cases[i].calls) << "case " << i;
  }
  // Alerts go in the game's language.
  host->ClearCalls();
  // The same pair of texts is given twice with only the language changed between, so the choice
  // must be made at the moment of the call.
  AdShow::AdAlert("恭喜获得奖励宝石+200", "Congratulations on receiving the reward gems +200");
  LanguageManager::mLanguage = Language::Chinese;
  AdShow::AdAlert("恭喜获得奖励宝石+200", "Congratulations on receiving the reward gems +200");
  EXPECT_EQ(host->calls(), (std::vector<HostCall>{{"ADShowAlert", "Congratulations on receiving the reward gems +200"},
                                                  {"ADShowAlert", "恭喜获得奖励宝石+200"}}));
}

TEST_F(HostServicesTest, TheFirstReceiverSaysItIsReadyAndASecondGoesAway) {
  // No frame has run yet, so the report comes from adding the component and does not wait for an
  // update.
  EXPECT_EQ(host->CallCount("onReady"), 1);
  EXPECT_EQ(ClientIdeMessage::Instance, receiver);
  engine::SceneObject& second = world.CreateObject("AndroidObject2");
  second.AddComponent<ClientIdeMessage>();
  // The second receiver's whole object is gone after one frame. The count staying at 1 shows that
  // it did not report itself ready before leaving, so the host hears from one receiver only.
  world.Frame(0.02);
  EXPECT_EQ(world.FindPath("AndroidObject2"), nullptr);
  EXPECT_EQ(ClientIdeMessage::Instance, receiver);
  EXPECT_EQ(host->CallCount("onReady"), 1);
}

TEST_F(HostServicesTest, RewardedVideoAnswers) {
  struct Case {
    const char* what;
    std::vector<std::pair<HostMessageKind, std::string>> answers;  // for the one request
    // Counted in calls to DeliverMessages, not in world frames. With 0 or 1 the answer comes at
    // the first delivery.
    int lateBy;
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {"watched", {{HostMessageKind::CALL_MSG, "ok"}}, 0, {true}},
      {"closed early", {{HostMessageKind::CALL_FAIL, "closed"}}, 0, {false}},
      {"an empty success resolves nothing", {{HostMessageKind::CALL_MSG, ""}}, 0, {}},
      {"answered twice: the reward once", {{HostMessageKind::CALL_MSG, "ok"}, {HostMessageKind::CALL_MSG, "ok"}}, 0, {true}},
      {"success then failure: still once", {{HostMessageKind::CALL_MSG, "ok"}, {HostMessageKind::CALL_FAIL, "x"}}, 0, {true}},
      {"late by three frames", {{HostMessageKind::CALL_MSG, "ok"}}, 3, {true}},
      {"never", {}, 0, {}},
  };
  for (const Case& c : cases) {
    // Cases that end unanswered leave their callback waiting. Both the script and the callback are
    // cleared, or the next case would start with the last one's request.
    host->ClearScript();
    receiver->Action = nullptr;
    // The host's first answer to this one call is scripted; any further one it sends on its own.
    if (!c.answers.empty()) host->AnswerNextCall("TestADShowVideo", c.answers[0].first, c.answers[0].second, c.lateBy);
    std::vector<bool> answers;
    AskVideo("GOLD", answers);
    // This starts at 1 because answer 0 was scripted above. These are queued behind it and find
    // the callback already used.
    for (size_t i = 1; i < c.answers.size(); ++i) host->Send(c.answers[i].first, c.answers[i].second);
    for (int frame = 0; frame < 5; ++frame) {
      // With lateBy 3, deliveries 0 and 1 must bring nothing and the third brings the answer. The
      // remaining passes show that no further answer follows.
      if (frame < c.lateBy - 1) {
        host->DeliverMessages();
        EXPECT_TRUE(answers.empty()) << c.what << ": answered too early";
        continue;
      }
      host->DeliverMessages();
    }
    // An empty success counts as no answer at all: the callback is not run, and it stays in place
    // for a real one.
    EXPECT_EQ(answers, c.expected) << c.what;
    // A host that never answered leaves the request pending, with no time-out.
    EXPECT_EQ(static_cast<bool>(receiver->Action), c.expected.empty()) << c.what;
  }
}

TEST_F(HostServicesTest, ASecondVideoRequestReplacesTheFirstAndAFailedCallAnswersFalseAtOnce) {
  std::vector<bool> first, second;
  AskVideo("GetGems", first);
  AskVideo("Skip", second);
  // The receiver keeps one video callback, so a single answer goes to the latest request. The
  // replaced one is dropped without even a false, and its caller must not count on hearing back.
  host->Send(HostMessageKind::CALL_MSG, "ok");
  host->DeliverMessages();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{true});

  host->FailCallsTo("TestADShowVideo");
  std::vector<bool> failed;
  EXPECT_NO_THROW(AskVideo("Continue", failed));
  // No delivery has happened since the request, so the false comes from within the call itself.
  // Callers must be ready for their callback to run before Control returns.
  EXPECT_EQ(failed, std::vector<bool>{false});
  EXPECT_FALSE(receiver->Action);
  // A success arriving afterwards grants nothing more.
  host->Send(HostMessageKind::CALL_MSG, "ok");
  host->DeliverMessages();
  EXPECT_EQ(failed, std::vector<bool>{false});
}

TEST_F(HostServicesTest, ChannelAnswers) {
  const std::string full =
      R"({"channelName":"oppo","mail":"help@veloria.test","moreGames":true,"ysclBtn":true,"showMail":true,)"
      R"("showAdIcon":true,"showLogout":true,"platform":"Ohter"})";
  // The arguments are the channel, the platform, the mail and then the five flags, all with values
  // other than the defaults, so that a value kept can be told from a value reset.
  const ChannelObj fullObj(Channel::oppo, Platform::Ohter, "help@veloria.test", true, true, true, true, true);
  struct Case {
    const char* what;
    std::string payload;
    ChannelObj expected;  // what is stored and answered, starting from `full`
    bool logs;
  };
  // A payload that cannot be read as an object leaves the stored values whole. Once it is an
  // object it replaces them all, and a key that is absent or unusable takes its default, not the
  // stored value. Platform names must match exactly as spelled: "Ohter" is known and "Other" is
  // not.
  const Case cases[] = {
      {"an empty object resets every value", "{}", ChannelObj(), false},
      {"an empty info keeps what is stored", "", fullObj, false},
      {"malformed JSON keeps what is stored", R"({"channelName":"vivo",)", fullObj, true},
      {"a non-object keeps what is stored", R"(["vivo"])", fullObj, true},
      {"unknown names take their defaults, the rest applies",
       R"({"channelName":"nokia","platform":"Other","moreGames":true,"mail":"m"})",
       ChannelObj(Channel::Null, Platform::Null, "m", true, false, false, false, false), true},
      {"a wrongly typed key takes its default, the rest applies", R"({"channelName":"vivo","showAdIcon":"yes"})",
       ChannelObj(Channel::vivo, Platform::Null, "", false, false, false, false, false), true},
      {"unknown keys are ignored", R"({"channelName":"wx","platform":"Pc","colour":"red"})",
       ChannelObj(Channel::wx, Platform::Pc, "", false, false, false, false, false), false},
  };
  for (const Case& c : cases) {
    // The full values are stored directly before each case, so the outcome does not depend on the
    // order of the table.
    receiver->callChannel(full);
    ASSERT_EQ(receiver->StoredChannel(), fullObj);
    std::vector<ChannelObj> answers;
    host->AnswerNextCall("onChannelInfo", HostMessageKind::CALL_CHANNEL, c.payload);
    // The log is cleared after the full values are stored and before the request, so only lines
    // caused by this case's payload are looked at.
    engine::Log::Clear();
    AskChannel(answers);
    host->DeliverMessages();
    EXPECT_EQ(receiver->StoredChannel(), c.expected) << c.what;
    // Even an unusable payload answers the request, once, with whatever is stored by then. A
    // caller waiting on the channel is not left hanging.
    ASSERT_EQ(answers.size(), 1u) << c.what << ": the request must be answered";
    EXPECT_EQ(answers[0], c.expected) << c.what;
    // Whatever the host sent that the game could not take is named in the log.
    const bool logged = std::any_of(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                                    [](const std::string& line) { return line.rfind("Host: ", 0) != 0; });
    // Lines starting with "Host: " do not count. What is left is the complaint about a payload,
    // which must appear for the faulty ones and stay away for the rest.
    EXPECT_EQ(logged, c.logs) << c.what;
  }
}

TEST_F(HostServicesTest, AFailedChannelRequestIsAnsweredWithTheStoredValues) {
  receiver->callChannel(R"({"channelName":"huawei","showAdIcon":true})");
  host->FailCallsTo("onChannelInfo");
  std::vector<ChannelObj> answers;
  EXPECT_NO_THROW(AskChannel(answers));
  // As with videos, the answer comes inside the failed call, before any delivery. Here it carries
  // the values stored earlier, since there is no plain failure value for a channel.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].initChannel(), Channel::huawei);
  EXPECT_TRUE(answers[0].showAdIcon());
  EXPECT_FALSE(receiver->ActionCh);
}

TEST_F(HostServicesTest, QuittingOnOppoGoesStraightToTheHostAndElsewhereOpensTheExitPanel) {
  struct Case {
    const char* channel;
    bool panelShown;
    int hostQuits;
  };
  for (const Case& c : {Case{"oppo", false, 1}, Case{"vivo", true, 0}, Case{"Null", true, 0}}) {
    host->ClearCalls();
    // The pieces join into an object with one key, such as {"channelName":"oppo"}.
    host->AnswerNextCall("onChannelInfo", HostMessageKind::CALL_CHANNEL, std::string(R"({"channelName":")") + c.channel + "\"}");
    bool panel = false;
    // Quitting asks for the channel first and decides when the answer arrives, so nothing can be
    // checked before the delivery. The function passed in opens the caller's own panel, and on
    // oppo it is not run.
    AdShow::AdQuitFrom([&panel] { panel = true; });
    host->DeliverMessages();
    EXPECT_EQ(panel, c.panelShown) << c.channel;
    EXPECT_EQ(host->CallCount("ADShowQuit"), c.hostQuits) << c.channel;
  }
}

TEST_F(HostServicesTest, AnAnswerArrivingAfterItsSceneHasGoneReachesNoOne) {
  engine::SceneRegistry scenes;
  scenes.Register("Next", [](engine::World& w) { w.CreateObject("Thing"); });
  world.UseRegistries(scenes, engine::TemplateRegistry::Global());
  bool panelShown = false;
  std::vector<bool> videos;
  AdShow::AdQuitFrom([&panelShown] { panelShown = true; });  // the host answers neither yet
  AskVideo("GetGems", videos);
  // Both requests are still pending when the scene changes. The frame lets the change take effect
  // before the host answers.
  world.LoadScene("Next");
  world.Frame(0.02);
  host->Send(HostMessageKind::CALL_CHANNEL, "{}");
  host->Send(HostMessageKind::CALL_MSG, "ok");
  host->DeliverMessages();
  // The callbacks belonged to the scene that has gone. Running them could touch destroyed objects,
  // so the answers must be taken in without calling anyone.
  EXPECT_FALSE(panelShown);
  EXPECT_TRUE(videos.empty());
  EXPECT_EQ(ClientIdeMessage::Instance, receiver);  // the receiver itself lives on
}

TEST(AdvertisementManager, NoAdvertIsEverReady) {
  AdvertisementManager::Init();
  EXPECT_TRUE(AdvertisementManager::initialised);
  // Being initialised does not make an advert available, so callers need a path for the false
  // answer. The empty zone name is tried as well.
  for (const char* zone : {"rewardedVideoZone", "abForcedAdTest", ""}) EXPECT_FALSE(AdvertisementManager::IsReady(zone));
}

TEST_F(HostServicesTest, SettingsShowTheChannelsItemsByItsAnswerAndALateAnswerFindsTheViewGone) {
  struct Case {
    const char* what;
    std::string answer;
    // These stand for ysclBtn, moreGames, showLogout and showMail in the answer, and in the view
    // for policyButton, moreButton, resButton and the mail text.
    bool policy, more, logout, mail;
  };
  const Case cases[] = {
      {"a channel with every item", R"({"channelName":"huawei","ysclBtn":true,"moreGames":true,"showLogout":true,)"
                                    R"("showMail":true,"mail":"help@veloria.test"})",
       true, true, true, true},
      {"the desktop's answer", engine::DesktopHost::CHANNEL_JSON, false, false, false, false},
      {"only the privacy page", R"({"ysclBtn":true})", true, false, false, false},
  };
  for (const Case& c : cases) {
    engine::SceneObject& plate = world.CreateObject("Plate");
    plate.AddComponent<engine::RectTransform>();
    AdShowView& view = AdShowView::Build(plate, -100);
    // The answer has to be scripted before the frame, because the view sends its request when it
    // starts during that frame.
    host->AnswerNextCall("onChannelInfo", HostMessageKind::CALL_CHANNEL, c.answer);
    world.Frame(0.02);  // the view starts and asks
    host->DeliverMessages();
    EXPECT_EQ(view.policyButton->activeSelf(), c.policy) << c.what;
    EXPECT_EQ(view.moreButton->activeSelf(), c.more) << c.what;
    EXPECT_EQ(view.resButton->activeSelf(), c.logout) << c.what;
    EXPECT_EQ(view.emailText->object().activeSelf(), c.mail) << c.what;
    if (c.mail) {
      EXPECT_EQ(view.emailText->text(), "Email:help@veloria.test");
    }
    // The plate goes with its view before the next case, so each answer meets one view only.
    world.DestroyImmediate(plate);
  }
  // The host answers only after the panel's scene has gone.
  engine::SceneObject& plate = world.CreateObject("Plate");
  plate.AddComponent<engine::RectTransform>();
  AdShowView::Build(plate, -100);
  // Late by two means that the first delivery brings nothing and the second brings the answer, by
  // which time the plate has been destroyed.
  host->AnswerNextCall("onChannelInfo", HostMessageKind::CALL_CHANNEL, R"({"ysclBtn":true})", 2);
  world.Frame(0.02);
  world.DestroyImmediate(plate);
  host->DeliverMessages();
  host->DeliverMessages();
  // No callback may be left behind for the destroyed view. One still held here could be run by a
  // later channel answer, with the view's buttons already gone.
  EXPECT_FALSE(receiver->ActionCh);
}
