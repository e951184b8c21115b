// The running program's own identity as its linker stamped it (the GNU build-id note), so a
// replay can tell which build recorded it without reading the whole program file at start-up.
#pragma once

#include <string>

namespace engine {

// The note's bytes in hex; empty when the program carries none (then hash the file instead).
std::string ProgramBuildNote();

}  // namespace engine
