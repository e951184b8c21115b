// Start-up and exit of the program itself: `veloria --headless` started on Level3, one frame of
// the battle, then gone, timed from the outside (wall time, the best of several runs, since a
// start-up is mostly waiting on one core and the machine is shared).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Goals.h"

extern char** environ;

namespace {

double RunOnce(const std::string& dataDir) {
  std::vector<std::string> args = {VELORIA_BINARY, "--headless", "--level", "Level3", "--seconds", "0.02",
                                   "--seed",       "1",          "--data-dir", dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("veloria-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  double best = -1;
  for (int i = 0; i < 7; ++i) {
    const double t = RunOnce(data.string());
    if (t < 0) {
      std::fprintf(stderr, "startup_bench: %s did not run\n", VELORIA_BINARY);
      return 1;
    }
    std::printf("run %d: %.0f ms\n", i + 1, t * 1e3);
    if (best < 0 || t < best) best = t;
  }
  std::filesystem::remove_all(data);
  bench::ReportFigure("headless start, first battle frame and exit", best * 1e3, "ms", 350, bench::Better::LOWER);
  return 0;
}
