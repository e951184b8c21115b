#include "engine/host/DesktopHost.h"

#include "engine/core/Log.h"

namespace engine {

void DesktopHost::CallHostMethod(const std::string& name, const std::string& argument) {
  Log::Info("Host call: " + name + "(" + argument + ")");
}

}  // namespace engine
