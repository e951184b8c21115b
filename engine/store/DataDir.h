// The player's data folder, where the store file and the desktop's settings overrides live:
// $XDG_DATA_HOME/veloria/, else ~/.local/share/veloria/, or the folder given by --data-dir.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

inline constexpr const char* STORE_FILE_NAME = "store.db";

// The folder, created when missing (a failure to create it is logged; opening the store will
// then fall back to memory).
std::filesystem::path DataDir();
// --data-dir: every later DataDir() answers this folder. nullopt restores the default.
void SetDataDirOverride(std::optional<std::filesystem::path> dir);
// The default location alone, from the environment, without creating it.
std::filesystem::path DefaultDataDir();

}  // namespace engine
