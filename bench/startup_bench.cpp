// Start-up and exit of the program itself: `veloria --headless` started on Level3, one frame of
// the battle, then gone, timed from the outside (wall time, the best of several runs, since a
// start-up is mostly waiting on one core and the machine is shared).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Goals.h"
#include "bench/Spawn.h"

namespace {

double RunOnce(const std::string& dataDir) {
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = bench::SpawnQuiet({VELORIA_BINARY, "--headless", "--level", "Level3", "--seconds", "0.02", "--seed",
                                       "1", "--data-dir", dataDir});
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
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
