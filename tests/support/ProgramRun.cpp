/*
 * Runs the built program without a real display or sound device, collecting its output and exit
 * code, and prepares and checks the folders and pictures of screenshot runs.
 */
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace veloria::testing {

namespace fs = std::filesystem;

ProgramResult RunVeloria(const fs::path& folder, const std::string& arguments) {
  // The shell splits the arguments, but the folder is single-quoted and so must not contain a
  // single quote itself. If cd fails, the program is not started and the shell's own failure
  // status comes back.
  const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(VELORIA_BINARY) + " " + arguments + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  // Real exit statuses lie between 0 and 255, so -1 can only mean that the shell did not exit
  // normally.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

fs::path AppScript(const char* name) { return fs::path(VELORIA_CONTENT_DIR).parent_path() / "tests" / "app" / name; }

fs::path ShotFolder(const std::string& prefix, const std::string& run) {
  const char* dir = std::getenv("VELORIA_SCREENSHOT_DIR");
  fs::path folder = fs::path(dir ? dir : fs::temp_directory_path().string()) / (prefix + "-" + run);
  // Pictures left by an earlier run would otherwise satisfy ExpectPicture even if this run drew
  // none.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void ExpectPicture(const fs::path& file) {
  // Stops only this function, before file_size could throw on a missing file; the calling test
  // goes on.
  ASSERT_TRUE(fs::exists(file)) << file;
  EXPECT_GT(fs::file_size(file), 20000u) << file << " looks empty";
}

}  // namespace veloria::testing
