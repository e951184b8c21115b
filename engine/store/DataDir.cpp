/*
 * Works out the data folder from an override or the environment and creates it on request.
 */
#include "engine/store/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so the override does not depend on initialisation
// order between source files.
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> dir;
  return dir;
}
}  // namespace

std::filesystem::path DefaultDataDir() {
  // The XDG rule: only an absolute XDG_DATA_HOME counts; otherwise ~/.local/share.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "veloria";
  const char* home = std::getenv("HOME");
  // With HOME unset or empty the path starts at the working directory, giving
  // ./.local/share/veloria there.
  std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::current_path();
  return base / ".local" / "share" / "veloria";
}

std::filesystem::path DataDir() {
  std::filesystem::path dir = Override() ? *Override() : DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Data folder " + dir.string() + " cannot be created: " + ec.message());
  return dir;
}

void SetDataDirOverride(std::optional<std::filesystem::path> dir) { Override() = std::move(dir); }

}  // namespace engine
