// The main of a benchmark program that ends on its figures beside their goals.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

template <class Report>
int RunBenchmarksThenReport(int argc, char** argv, Report report) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  report();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
