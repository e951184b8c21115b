// The program in a real window: `veloria --level Level3` on an X server of its own (Xvfb,
// 1920x1080, no window manager), a 1280x720 window. Timed from the outside: start, the first
// battle frame and exit (a script that ends after that frame), the best of several runs; and
// the program's own peak memory (not the X server's) over a few seconds of the battle with
// its sound and music running.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Goals.h"
#include "bench/Spawn.h"

namespace {

constexpr const char* XVFB = "/usr/bin/Xvfb";

// An X server of our own; its display number comes back through a pipe once it is ready.
struct XServer {
  pid_t pid = -1;
  std::string display;
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = bench::SpawnQuiet({XVFB, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return false;
    }
    char buffer[32] = {};
    size_t got = 0;
    while (got + 1 < sizeof buffer) {
      const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
      if (buffer[got - 1] == '\n') break;
    }
    close(fds[0]);
    const int number = std::atoi(buffer);
    if (got == 0 || number < 0) return false;
    display = ":" + std::to_string(number);
    return true;
  }
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

struct Run {
  double seconds = -1;
  double peakMegabytes = 0;
};

Run RunGame(const std::string& script, const std::string& dataDir) {
  Run run;
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = bench::SpawnQuiet({VELORIA_BINARY, "--level", "Level3", "--size", "1280", "--seed", "1", "--script", script,
                           "--data-dir", dataDir});
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

}  // namespace

int main() {
  if (access(XVFB, X_OK) != 0) {
    std::printf("window_bench: no %s, nothing measured\n", XVFB);
    return 0;
  }
  // `make bench` asks every benchmark for the offscreen driver; this one wants the window.
  unsetenv("SDL_VIDEODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card under Xvfb: the mixer runs as it would
  XServer x;
  if (!x.Start()) {
    std::fprintf(stderr, "window_bench: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", x.display.c_str(), 1);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("veloria-window-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "data");
  const std::string firstFrame = (dir / "first-frame.txt").string(), aWhile = (dir / "a-while.txt").string();
  std::ofstream(firstFrame) << "wait 0\n";
  std::ofstream(aWhile) << "wait 4\n";
  double best = -1, peak = 0;
  for (int i = 0; i < 5; ++i) {
    const Run run = RunGame(firstFrame, (dir / "data").string());
    if (run.seconds < 0) {
      std::fprintf(stderr, "window_bench: %s did not run in the window\n", VELORIA_BINARY);
      return 1;
    }
    std::printf("run %d: %.0f ms, %.0f MB\n", i + 1, run.seconds * 1e3, run.peakMegabytes);
    if (best < 0 || run.seconds < best) best = run.seconds;
    peak = std::max(peak, run.peakMegabytes);
  }
  for (int i = 0; i < 2; ++i) {
    const Run run = RunGame(aWhile, (dir / "data").string());
    if (run.seconds < 0) {
      std::fprintf(stderr, "window_bench: the battle did not run for a while in the window\n");
      return 1;
    }
    std::printf("4 s of battle: %.0f MB at most\n", run.peakMegabytes);
    peak = std::max(peak, run.peakMegabytes);
  }
  std::filesystem::remove_all(dir);
  bench::ReportFigure("window 1280x720: start, first battle frame and exit", best * 1e3, "ms", 350, bench::Better::LOWER);
  bench::ReportFigure("window 1280x720: peak memory of the program", peak, "MB", 150, bench::Better::LOWER);
  return 0;
}
