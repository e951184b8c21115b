// The host on the desktop: there is no host application, so every call is only written to the
// debug log ("Host call: ADShowNative(101)") and never answered.
#pragma once

#include "engine/host/HostBridge.h"

namespace engine {

class DesktopHost : public HostBridge {
 public:
  void CallHostMethod(const std::string& name, const std::string& argument) override;
};

}  // namespace engine
