/*
 * Puts fuzz input on disk for loaders that take a path, and ends the process when a check fails.
 * Setup sits in function-local statics, so the first input pays for it and later ones reuse it.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"

namespace veloria::fuzz {

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / ("veloria-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    // The folder goes with the process, however the run ends.
    std::atexit([] { std::error_code ec; std::filesystem::remove_all(ScratchFolder(), ec); });
    return f;
  }();
  return folder;
}

std::filesystem::path WriteInput(const uint8_t* data, size_t size, const std::string& name) {
  const std::filesystem::path path = ScratchFolder() / name;
  // Every input goes to the same few names: the folder is made once, not looked up per run.
  static std::filesystem::path made;
  // `name` may hold sub-folders, as in "content/nights/EndlessRotlings.json". Only the last folder
  // is remembered.
  if (path.parent_path() != made) {
    std::filesystem::create_directories(path.parent_path());
    made = path.parent_path();
  }
  // Truncating drops the tail of a longer earlier input; the temporary stream closes here, before
  // a loader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// A file that can't be opened gives an empty string.
std::string ContentText(const std::string& relative) {
  std::ifstream in(engine::ContentRoot() / relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void StartInput() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    engine::Localization::Load();
    return true;
  }();
  (void)done;
  // Runs after the first load too, so its lines are dropped as well.
  engine::Log::Clear();
}

// Aborts rather than throws, since a target's catch of std::exception would swallow it.
void Fail(const std::string& why) {
  std::fprintf(stderr, "veloria fuzz: invariant broken: %s\n", why.c_str());
  std::abort();
}

}  // namespace veloria::fuzz
