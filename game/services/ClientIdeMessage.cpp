/*
 * Receives the host's messages and answers the requests waiting for them. Receive sorts a message
 * by kind: video results go to Action, while channel messages update the stored fields and then go
 * to ActionCh. ClientIdeSystem fills both slots before it calls the host. One instance registers
 * with the HostBridge in OnCreate and withdraws in OnDestroy.
 */
#include "game/services/ClientIdeMessage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/services/ClientIdeSystem.h"

namespace veloria {

void ClientIdeMessage::callMsg(const std::string& info) {
  // The request stays pending here, so a later message can still answer it.
  if (info.empty()) return;
  AnswerVideo(true);
}

void ClientIdeMessage::callFail(const std::string&) { AnswerVideo(false); }

void ClientIdeMessage::callChannel(const std::string& info) {
  if (!info.empty()) {
    // Read into a temporary first: a half-read message must not leave half the values changed.
    if (std::optional<ChannelObj> channel = ParseChannelInfo(info)) ApplyChannel(*channel);
    else engine::Log::Warning("Channel message ignored, the stored configuration stays");
  }
  // Runs for empty and unreadable text too, so a waiting request gets the stored values instead of
  // no answer.
  AnswerChannel();
}

void ClientIdeMessage::Receive(const engine::HostMessage& message) {
  switch (message.kind) {
    case engine::HostMessageKind::CALL_MSG: callMsg(message.payload); break;
    case engine::HostMessageKind::CALL_FAIL: callFail(message.payload); break;
    case engine::HostMessageKind::CALL_CHANNEL: callChannel(message.payload); break;
  }
}

ChannelObj ClientIdeMessage::StoredChannel() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout);
}

void ClientIdeMessage::ApplyChannel(const ChannelObj& c) {
  initChannel = c.initChannel();
  mail = c.mail();
  moreGames = c.moreGames();
  ysclBtn = c.ysclBtn();
  showMail = c.showMail();
  showAdIcon = c.showAdIcon();
  showLogout = c.showLogout();
  platform = c.platform();
}

// Cleared before the call: the callback may well ask for the next video or channel answer.
void ClientIdeMessage::AnswerVideo(bool watched) {
  if (!Action) return;
  auto action = std::move(Action);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly.
  Action = nullptr;
  action(watched);
}

void ClientIdeMessage::AnswerChannel() {
  if (!ActionCh) return;
  auto action = std::move(ActionCh);
  ActionCh = nullptr;
  action(StoredChannel());
}

ClientIdeMessage& ClientIdeMessage::Get() {
  if (!Instance) {
    engine::World& world = engine::World::Current();
    world.CreateObject("AndroidObject").AddComponent<ClientIdeMessage>();
  }
  // Relies on OnCreate having set Instance during AddComponent.
  return *Instance;
}

void ClientIdeMessage::OnCreate() {
  if (Instance && Instance != this) {
    // A second receiver removes its own object before owner_ is set, so its OnDestroy returns
    // early and leaves the first one registered.
    world().Destroy(object());
    return;
  }
  Instance = this;
  owner_ = true;
  object().MarkPersistent();
  ApplyChannel(ChannelObj());
  // Looks up Instance for each message instead of capturing this, so a destroyed receiver is not
  // called.
  engine::HostBridge::Instance().SetReceiver([](const engine::HostMessage& message) {
    if (Instance) Instance->Receive(message);
  });
  // Sent last: a host that answers during this call already finds the receiver and the default
  // configuration in place.
  ClientIdeSystem::Control(ClientIde::Ready);
}

void ClientIdeMessage::OnSceneLoaded(const std::string& sceneName) {
  if (!owner_ || (!Action && !ActionCh)) return;
  engine::Log::Info("Host requests of the previous scene dropped unanswered on loading " + sceneName);
  Action = nullptr;
  ActionCh = nullptr;
}

void ClientIdeMessage::OnDestroy() {
  if (!owner_ || Instance != this) return;
  Instance = nullptr;
  engine::HostBridge::Instance().SetReceiver(nullptr);
}

}  // namespace veloria
