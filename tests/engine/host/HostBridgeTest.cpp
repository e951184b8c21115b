// The host bridge: calls by name with one text, answers queued and handed to the one receiver
// between frames, the desktop host that answers locally, and the scripted host.
#include "engine/host/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/FakeHost.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {

// DeliverMessages is not called anywhere in this test: the desktop host hands its answer to the
// receiver from inside CallHostMethod, so the receiver has to be set before the calls.
TEST(DesktopHost, LogsEveryCallAndAnswersAtOnceAsAPcWithNothingToOffer) {
  DesktopHost host;
  std::vector<HostMessage> received;
  host.SetReceiver([&](const HostMessage& m) { received.push_back(m); });
  // The log is shared by the whole process, so it is emptied first; the comparison below is
  // against the complete list of lines, and an older line would fail it.
  Log::Clear();
  host.CallHostMethod("ADShowNative", "101");
  host.CallHostMethod("onReady", "");
  EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"Host call: ADShowNative(101)", "Host call: onReady()"}));
  EXPECT_TRUE(received.empty());  // adverts: nothing to show, nothing to say

  // The answer is in before the call returns.
  host.CallHostMethod("onChannelInfo", "");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].kind, HostMessageKind::CALL_CHANNEL);
  EXPECT_NE(received[0].payload.find(R"("platform":"Pc")"), std::string::npos);
  host.CallHostMethod("TestADShowVideo", "GOLD");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].kind, HostMessageKind::CALL_FAIL);
}

// The test makes no save call of its own, so the key is expected in saved() through the ADShowQuit
// call alone. Quitting is only a flag that the host raises, which lets the test carry on and look
// at the store afterwards.
TEST(DesktopHost, QuittingFlushesTheStoreBeforeTheProgramEnds) {
  auto owned = std::make_unique<MemoryStore>();
  // Taken before the pointer is moved away. Moving a unique_ptr leaves the object at the same
  // address, so this reference stays good while the store instance is installed, and it is not
  // used after the SetInstance(nullptr) at the end.
  MemoryStore& store = *owned;
  Store::SetInstance(std::move(owned));
  store.SetInt("hasSeenTheTutorial", 1);
  DesktopHost host;
  EXPECT_FALSE(host.quitRequested());
  host.CallHostMethod("ADShowQuit", "");
  EXPECT_TRUE(host.quitRequested());
  EXPECT_EQ(store.saved().count("hasSeenTheTutorial"), 1u);
  Store::SetInstance(nullptr);
}

// The bridge instance is process-wide. A null instance brings back the desktop host, so the test
// sets null at the start to be independent of earlier tests, and again after the fake so that
// later tests do not inherit it.
TEST(HostBridge, TheGameUsesTheDesktopHostUntilReplaced) {
  HostBridge::SetInstance(nullptr);
  EXPECT_NE(dynamic_cast<DesktopHost*>(&HostBridge::Instance()), nullptr);
  HostBridge::SetInstance(std::make_unique<FakeHost>());
  HostBridge::Instance().CallHostMethod("onChannelInfo", "");
  // The static_cast relies on the FakeHost installed just above still being the current instance.
  EXPECT_EQ(static_cast<FakeHost&>(HostBridge::Instance()).CallCount("onChannelInfo"), 1);
  HostBridge::SetInstance(nullptr);
  EXPECT_EQ(HostMessageName(HostMessageKind::CALL_MSG), "callMsg");
  EXPECT_EQ(HostMessageName(HostMessageKind::CALL_FAIL), "callFail");
  EXPECT_EQ(HostMessageName(HostMessageKind::CALL_CHANNEL), "callChannel");
}

// One-shot answers for the same method are used up in the order they were scripted, one per call,
// while an AlwaysAnswer serves every call to its method.
TEST(FakeHost, ScriptedAnswersArriveAtTheNextDeliveryInOrder) {
  FakeHost host;
  host.AnswerNextCall("TestADShowVideo", HostMessageKind::CALL_FAIL, "closed early");
  host.AnswerNextCall("TestADShowVideo", HostMessageKind::CALL_MSG, "watched");
  host.AlwaysAnswer("onChannelInfo", HostMessageKind::CALL_CHANNEL, R"({"channelName":"oppo"})");
  std::vector<HostMessage> received;
  host.SetReceiver([&](const HostMessage& m) { received.push_back(m); });

  host.CallHostMethod("TestADShowVideo", "GOLD");
  host.CallHostMethod("TestADShowVideo", "GetGems");
  host.CallHostMethod("TestADShowVideo", "Skip");  // the one-shot answers are used up
  host.CallHostMethod("onChannelInfo", "");
  host.CallHostMethod("onChannelInfo", "");
  EXPECT_TRUE(received.empty()) << "answers wait for the loop's delivery";
  // Five calls leave four messages: two one-shot answers and two standing ones. The "Skip" call
  // finds no answer left and queues nothing, yet it still counts in calls() below.
  EXPECT_EQ(host.PendingMessageCount(), 4u);

  EXPECT_EQ(host.DeliverMessages(), 4);
  const std::vector<HostMessage> expected = {
      {HostMessageKind::CALL_FAIL, "closed early"},
      {HostMessageKind::CALL_MSG, "watched"},
      {HostMessageKind::CALL_CHANNEL, R"({"channelName":"oppo"})"},
      {HostMessageKind::CALL_CHANNEL, R"({"channelName":"oppo"})"},
  };
  EXPECT_EQ(received, expected);
  EXPECT_EQ(host.calls().size(), 5u);
  EXPECT_EQ(host.calls()[1], (HostCall{"TestADShowVideo", "GetGems"}));
  EXPECT_EQ(host.CallCount("TestADShowVideo"), 3);
}

// With lateBy 2 the answer skips one delivery and goes out in the second. With times 2 that same
// delivery carries both copies.
TEST(FakeHost, ALateHostAnswersAfterItsDeliveriesAndATwiceAnsweringOneSendsBoth) {
  FakeHost host;
  std::vector<std::string> received;
  host.SetReceiver([&](const HostMessage& m) { received.push_back(m.payload); });
  host.AnswerNextCall("TestADShowVideo", HostMessageKind::CALL_MSG, "watched", /*lateBy=*/2, /*times=*/2);
  host.CallHostMethod("TestADShowVideo", "GOLD");
  EXPECT_EQ(host.DeliverMessages(), 0);
  // Counts messages rather than scripted answers: one script with two copies gives 2.
  EXPECT_EQ(host.LateAnswerCount(), 2u);
  EXPECT_EQ(host.DeliverMessages(), 2);
  EXPECT_EQ(received, (std::vector<std::string>{"watched", "watched"}));
  EXPECT_EQ(host.LateAnswerCount(), 0u);
}

// A scripted failure wins over a standing answer for the same method. The call is recorded
// although it throws, so a test can still check that the game tried, and nothing is queued for it.
TEST(FakeHost, FailingCallThrowsToTheCallerAndIsStillRecorded) {
  FakeHost host;
  host.FailCallsTo("ADShowQuit");
  host.AlwaysAnswer("ADShowQuit", HostMessageKind::CALL_MSG, "bye");
  EXPECT_THROW(host.CallHostMethod("ADShowQuit", ""), HostCallError);
  EXPECT_EQ(host.CallCount("ADShowQuit"), 1);
  EXPECT_EQ(host.PendingMessageCount(), 0u) << "a failed call is not answered";
  // Clearing the script lifts the failure, so the same call goes through again.
  host.ClearScript();
  EXPECT_NO_THROW(host.CallHostMethod("ADShowQuit", ""));
}

// One delivery hands out only what was queued when it began. Without that limit, a receiver that
// calls the host from its own callback could keep a single delivery going without end.
TEST(HostBridge, MessagesWaitForAReceiverAndThosePostedDuringDeliveryWaitAFrame) {
  FakeHost host;
  host.Send(HostMessageKind::CALL_CHANNEL, "{}");
  EXPECT_EQ(host.DeliverMessages(), 0) << "no receiver yet: the message is kept";
  std::vector<std::string> received;
  // A receiver that asks the host again when it hears the channel, as a settings view does.
  host.AnswerNextCall("onChannelInfo", HostMessageKind::CALL_CHANNEL, R"({"mail":"a@b.c"})");
  host.SetReceiver([&](const HostMessage& m) {
    received.push_back(m.payload);
    // The size check makes the receiver ask only on its first message; the answer to that question
    // arrives as the second and must not cause another call.
    if (received.size() == 1) host.CallHostMethod("onChannelInfo", "");
  });
  EXPECT_EQ(host.DeliverMessages(), 1);
  EXPECT_EQ(received, (std::vector<std::string>{"{}"}));
  EXPECT_EQ(host.DeliverMessages(), 1);
  EXPECT_EQ(received, (std::vector<std::string>{"{}", R"({"mail":"a@b.c"})"}));
}

// The receiver is looked at again before each message, not once per delivery. After "1" there is
// none, so the delivery stops with a count of 1, and "2" and "3" stay queued ahead of the later
// "4".
TEST(HostBridge, ReceiverRemovedDuringDeliveryKeepsTheRestInOrder) {
  FakeHost host;
  for (const char* p : {"1", "2", "3"}) host.Send(HostMessageKind::CALL_MSG, p);
  std::vector<std::string> received;
  host.SetReceiver([&](const HostMessage& m) {
    received.push_back(m.payload);
    host.SetReceiver(nullptr);
  });
  EXPECT_EQ(host.DeliverMessages(), 1);
  host.Send(HostMessageKind::CALL_MSG, "4");
  host.SetReceiver([&](const HostMessage& m) { received.push_back(m.payload); });
  // The two kept messages and the new one: 2 + 1 = 3.
  EXPECT_EQ(host.DeliverMessages(), 3);
  EXPECT_EQ(received, (std::vector<std::string>{"1", "2", "3", "4"}));
}

}  // namespace
}  // namespace engine
