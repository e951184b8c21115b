// The command line of the veloria program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veloria::app {

struct Options {
  bool headless = false;
  std::string scene;
  double seconds = 10;
  std::optional<uint64_t> seed;
  std::string dataDir;
};

// Fills `options`; returns -1 to go on, or the exit code (0 for --help, 2 for bad options).
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace veloria::app
