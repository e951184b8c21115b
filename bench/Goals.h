// The performance goals a benchmark checks its figures against. Each figure is printed at once
// and, when VELORIA_BENCH_FIGURES names a file, appended to it, so that `make bench` can end on
// one short table of every figure beside its goal and a regression is seen at a glance.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

enum class Better { LOWER, HIGHER };

inline void ReportFigure(const std::string& figure, double value, const std::string& unit, double goal, Better better) {
  const bool met = better == Better::LOWER ? value <= goal : value >= goal;
  char line[256];
  std::snprintf(line, sizeof line, "%-58s %10.2f %-6s %s %8.2f  %s", figure.c_str(), value, unit.c_str(),
                better == Better::LOWER ? "<=" : ">=", goal, met ? "met" : "MISSED");
  std::printf("goal: %s\n", line);
  std::fflush(stdout);
  if (const char* file = std::getenv("VELORIA_BENCH_FIGURES")) {
    if (std::FILE* out = std::fopen(file, "a")) {
      std::fprintf(out, "%s\n", line);
      std::fclose(out);
    }
  }
}

// CPU time of the calling thread: other processes and the game's worker threads on a shared
// machine do not count against the figure.
inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

}  // namespace bench
