// Whole-program tests run the built game as a person would from a shell; this runs one
// command line and hands back its exit code and everything it printed (stdout and stderr).
#pragma once

#include <string>

namespace veloria::testing {

struct CommandResult {
  int exitCode = -1;  // -1 when the command could not run or did not exit normally
  std::string output;
};

// `command` goes to the shell as it stands; add " 2>&1" to capture stderr as well.
CommandResult RunCommand(const std::string& command);

}  // namespace veloria::testing
