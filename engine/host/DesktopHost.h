// The host on the desktop. There is no host application around the game, so this one answers
// at once, locally, the way a phone host with nothing to offer would: no adverts (calls are
// only logged), no videos (a video request fails), a channel configuration of platform "Pc"
// with every item off, and quitting flushes the store and ends the program.
#pragma once

#include "engine/host/HostBridge.h"

namespace engine {

class DesktopHost : public HostBridge {
 public:
  // The channel answer of the desktop: every flag off, platform Pc.
  static constexpr const char* CHANNEL_JSON =
      R"({"channelName":"Null","mail":"","moreGames":false,"ysclBtn":false,"showMail":false,)"
      R"("showAdIcon":false,"showLogout":false,"platform":"Pc"})";

  void CallHostMethod(const std::string& name, const std::string& argument) override;

  // The game asked the host to quit; the main loop ends the program after this frame.
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
};

}  // namespace engine
