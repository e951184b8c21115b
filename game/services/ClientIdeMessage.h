// The game's one receiver of the host's messages (callMsg, callFail, callChannel): it holds
// the pending video and channel callbacks and the last channel configuration, lives for the
// whole run and tells the host it is ready when it starts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/host/HostBridge.h"
#include "game/services/ClientIde.h"

namespace veloria {

class ClientIdeMessage : public engine::Component {
 public:
  static inline ClientIdeMessage* Instance = nullptr;

  // One-shot: each is cleared when it is answered.
  std::function<void(bool)> Action;
  std::function<void(const ChannelObj&)> ActionCh;

  // The last channel configuration the host sent.
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false, ysclBtn = false, showMail = false, showAdIcon = false, showLogout = false;
  Platform platform = Platform::Null;

  // Success of the pending request: an empty info is ignored, else a pending video is
  // answered true.
  void callMsg(const std::string& info);
  // Failure: a pending video is answered false.
  void callFail(const std::string& info);
  // The channel configuration: a non-empty info replaces all stored values at once (see
  // ParseChannelInfo; text that does not read keeps them), then a pending channel request
  // is answered with what is stored.
  void callChannel(const std::string& info);
  void Receive(const engine::HostMessage& message);

  ChannelObj StoredChannel() const;
  void AnswerVideo(bool watched);
  void AnswerChannel();

  // The receiver of the run, made on first use when none exists yet.
  static ClientIdeMessage& Get();

  void OnCreate() override;
  void OnDestroy() override;
  // A request still pending when its scene has gone is dropped: its callback belongs to
  // objects that no longer exist.
  void OnSceneLoaded(const std::string& sceneName) override;

 private:
  void ApplyChannel(const ChannelObj& channel);
  bool owner_ = false;
};

}  // namespace veloria
