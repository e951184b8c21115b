// Runs the built program headless from a test: a fresh screenshot folder per run, the program
// started there on its own data folder, and the check that a screenshot shows a drawn screen.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace program_run {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string output;
};

inline fs::path ScriptPath(const char* name) {
  return fs::path(VELORIA_CONTENT_DIR).parent_path() / "tests" / "app" / name;
}

// $VELORIA_SCREENSHOT_DIR (or a temporary folder of this process) / `run`, emptied.
inline fs::path ShotFolder(const std::string& run) {
  const char* dir = std::getenv("VELORIA_SCREENSHOT_DIR");
  // Several test runs may share the machine: without a folder asked for, each process has its own.
  const fs::path root = dir ? fs::path(dir) : fs::temp_directory_path() / ("veloria-" + std::to_string(getpid()));
  fs::path folder = root / run;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The program, headless, in `folder` with its store in `folder`/data.
inline Result Play(const fs::path& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                              std::string(VELORIA_BINARY) + " --headless --data-dir '" + (folder / "data").string() +
                              "' " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// A drawn screenshot compresses far worse than a blank one.
inline void ExpectPicture(const fs::path& file) {
  ASSERT_TRUE(fs::exists(file)) << file;
  EXPECT_GT(fs::file_size(file), 20000u) << file << " looks empty";
}

}  // namespace program_run
