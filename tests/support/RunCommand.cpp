/*
 * Drains a shell command's piped output to its end, then closes the pipe to collect the exit code.
 */
#include "tests/support/RunCommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace veloria::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  // The wait status packs the code, so exit 3 arrives as 768 on Linux; an unknown command gives
  // the shell's 127, not -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace veloria::testing
