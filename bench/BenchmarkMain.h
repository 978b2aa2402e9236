#pragma once
// What every benchmark program does around its own benchmarks: a steady heap, then Google
// Benchmark's run with the command line's options.

#include <benchmark/benchmark.h>
#include <malloc.h>

// Each benchmark allocates and frees large blocks (copies of the text, spans, token blocks,
// pages). By default glibc may hand such memory back to the system and fault it in again on the
// next run, depending on the heap's history: the 1 MB parse then jumps between about 8 and 25 ms
// with the order in which the benchmarks run. A heap that keeps freed memory makes every figure
// the work itself, whatever ran before it.
inline void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest allowed value
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// Runs the registered benchmarks; the program's exit status.
inline int RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
