#pragma once

#include <benchmark/benchmark.h>

#include <limits>

#include <malloc.h>

namespace ob::bench {

// Runs the registered benchmarks with freed memory kept in the process and large blocks taken from
// the heap too: otherwise a size whose blocks pass the heap's limit for large blocks got fresh
// kernel pages on every run while the smaller sizes reused the last run's memory, so one size paid
// page faults the others did not. Every run then works on memory the process already has.
inline int RunKeepingFreedMemory(int argc, char** argv) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace ob::bench
