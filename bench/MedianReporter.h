#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// A console reporter that also keeps each benchmark's median time (of its
/// repetitions), so a program can print ratios of benchmarks measured in
/// the same run (the machine's other load makes single runs noisy).
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
  }

  /// The median, in the benchmark's own time unit, of the first benchmark
  /// whose name starts with `prefix`; 0 when none ran.
  double median(const std::string& prefix) const {
    for (const auto& [name, time] : medians_) {
      if (name.rfind(prefix, 0) == 0) return time;
    }
    return 0;
  }

 private:
  std::map<std::string, double> medians_;
};

/// Prints "<what>: <first label> <first> <unit>, <second label> <second>
/// <unit>: ratio <first / second> (aim: <aim>)" from the medians of the
/// benchmarks named by the two prefixes, or says a benchmark did not run.
inline void printRatio(const MedianReporter& reporter, const std::string& what, const char* firstLabel,
                       const std::string& first, const char* secondLabel, const std::string& second,
                       const char* unit, const char* aim) {
  double a = reporter.median(first), b = reporter.median(second);
  if (a <= 0 || b <= 0) {
    std::printf("%s: ratio not available (a benchmark did not run)\n", what.c_str());
    return;
  }
  std::printf("%s: %s %.3f %s, %s %.3f %s: ratio %.2f (aim: %s)\n", what.c_str(), firstLabel, a, unit,
              secondLabel, b, unit, a / b, aim);
}

/// Runs the program's benchmarks with their repetitions interleaved, so a
/// change in the machine's load falls on all alike (flags given on the
/// command line come later and win), reporting through `reporter`.
inline void runInterleaved(int argc, char** argv, MedianReporter& reporter) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + (args.empty() ? 0 : 1), interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

}  // namespace bench
