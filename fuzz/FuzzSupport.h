// What every fuzz target shares: the input put where a loader reads it, the logs kept quiet,
// and a loud stop when an invariant breaks (libFuzzer keeps the input that caused it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace veloria::fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A folder of this process's own for the files a loader reads (on /dev/shm when there is one).
const std::filesystem::path& ScratchFolder();
// Writes the input to `name` in the scratch folder (a sub-folder path is made) and answers the path.
std::filesystem::path WriteInput(const uint8_t* data, size_t size, const std::string& name);
// Reads a file of the real content folder ("units/_Soldier.json").
std::string ContentText(const std::string& relative);

// Called first for every input. Logs go to memory only and the real content's terms are loaded
// (once); the lines the previous input logged are dropped, so that each input frees about what it
// allocates and libFuzzer does not run a leak check after every one.
void StartInput();

[[noreturn]] void Fail(const std::string& why);

}  // namespace veloria::fuzz
