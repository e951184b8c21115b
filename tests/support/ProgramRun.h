// Running the built veloria program the way a player's machine would, headless, from the
// whole-program tests: its output and exit code, the scripts beside the tests, a folder for
// the screenshots to be looked at, and the check that a screenshot shows a real picture.
#pragma once

#include <filesystem>
#include <string>

namespace veloria::testing {

struct ProgramResult {
  int exitCode = -1;
  std::string output;
};

// Runs `veloria ARGUMENTS` with the offscreen video and dummy audio drivers from `folder`,
// stdout and stderr together.
ProgramResult RunVeloria(const std::filesystem::path& folder, const std::string& arguments);
// A script file of tests/app.
std::filesystem::path AppScript(const char* name);
// An empty folder "<prefix>-<run>" under $VELORIA_SCREENSHOT_DIR (or the temporary folder).
std::filesystem::path ShotFolder(const std::string& prefix, const std::string& run);
// A drawn screen compresses far worse than a blank one.
void ExpectPicture(const std::filesystem::path& file);

}  // namespace veloria::testing
