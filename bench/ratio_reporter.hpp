#pragma once
// A console reporter that also keeps one per-item counter (a kIsRate |
// kInvert counter, seconds per item) of every run, in nanoseconds by the
// benchmark's name, so that a program can print ours against a peer's.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string counter) : counter_(std::move(counter)) {}

  std::map<std::string, double> nanoseconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto it = run.counters.find(counter_);
      if (run.run_type == Run::RT_Iteration && it != run.counters.end())
        nanoseconds[run.benchmark_name()] = it->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::string counter_;
};
