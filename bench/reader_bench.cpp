// Throughput of the grammar reader: scanning, parsing and collecting the colour spans of a
// whole grammar, as the editor does after every change of the text. Each grammar is generated
// once and checked to parse without a single message before it is timed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "BenchmarkMain.h"
#include "GrammarGenerator.h"
#include "Parser.h"
#include "ReaderOutput.h"
#include "Scanner.h"

namespace {
constexpr std::size_t kKB = 1024;
constexpr std::size_t kMB = 1024 * 1024;
constexpr uint64_t kSeed = 20261214;

struct Workload {
  std::string text;
  std::string readerOutput;  // what the reader printed over `text`; empty when well-formed
};

// Generating and checking a 10 MB grammar takes a while, and Google Benchmark calls each
// benchmark function several times, so each text is made once per process.
const Workload& WorkloadNamed(const std::string& name, const std::function<std::string()>& make) {
  static std::map<std::string, Workload> workloads;
  auto found = workloads.find(name);
  if (found == workloads.end()) {
    Workload workload{make(), {}};
    workload.readerOutput = ReaderOutput(workload.text);
    found = workloads.emplace(name, std::move(workload)).first;
  }
  return found->second;
}

void ReadGrammar(benchmark::State& state, const std::string& name,
                 const std::function<std::string()>& make) {
  const Workload& workload = WorkloadNamed(name, make);
  if (!workload.readerOutput.empty()) {
    const std::string firstLine = workload.readerOutput.substr(0, workload.readerOutput.find('\n'));
    state.SkipWithError(("the generated grammar is not clean: " + firstLine).c_str());
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(workload.text.data());
  const auto length = static_cast<int32_t>(workload.text.size());
  std::size_t spans = 0;
  for (auto _ : state) {
    Scanner scanner(bytes, length, std::cout);
    Parser parser(&scanner, std::cout);
    parser.Parse();
    spans = parser.spans.size();
    benchmark::DoNotOptimize(parser.spans.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
  state.counters["bytes"] = static_cast<double>(length);
  state.counters["spans"] = static_cast<double>(spans);
}

void Register(const std::string& name, std::function<std::string()> make) {
  benchmark::RegisterBenchmark(
      ("ReadGrammar/" + name).c_str(),
      [name, make](benchmark::State& state) { ReadGrammar(state, name, make); })
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

void RegisterAll() {
  Register("generated_10KB", [] { return GenerateGrammar(10 * kKB, kSeed); });
  Register("generated_1MB", [] { return GenerateGrammar(kMB, kSeed); });
  Register("generated_10MB", [] { return GenerateGrammar(10 * kMB, kSeed); });
  Register("huge_action_1MB", [] { return GenerateHugeActionGrammar(kMB, kSeed); });
  // Groups 50,000 levels deep (far past the parser's nesting limit, which it passes over
  // without recursing), then rules full of small groups 500 levels deep.
  Register("deep_nesting_1MB", [] { return GenerateDeepNestingGrammar(kMB, 50000, 500); });
}
}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  RegisterAll();
  return RunBenchmarks(argc, argv);
}
