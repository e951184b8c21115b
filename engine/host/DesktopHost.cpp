#include "engine/host/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {

void DesktopHost::CallHostMethod(const std::string& name, const std::string& argument) {
  Log::Info("Host call: " + name + "(" + argument + ")");
  if (name == "onChannelInfo") {
    PostMessage(HostMessageKind::CALL_CHANNEL, CHANNEL_JSON);
  } else if (name == "ADShowVideo" || name == "TestADShowVideo") {
    // No video can be watched here, so no reward may be granted.
    PostMessage(HostMessageKind::CALL_FAIL, "no video on the desktop");
  } else if (name == "ADShowQuit" || name == "TestADShowQuit") {
    // The player's progress is on disk before the window closes.
    Store::Instance().Save();
    quitRequested_ = true;
  }
  // A local host has nothing to wait for: its answer reaches the receiver before the call
  // returns, so a screen that asked acts in the same frame.
  DeliverMessages();
}

}  // namespace engine
