// Runs every benchmark and, for each one named "<name>_Baseline", prints how many times
// slower "<name>" ran than its baseline in the same run (absolute times vary by machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }

  void PrintRatios() const {
    const std::string kSuffix = "_Baseline";
    for (const auto& [name, time] : m_times) {
      const size_t at = name.find(kSuffix);
      if (at == std::string::npos || time <= 0) continue;
      const std::string measured = name.substr(0, at) + name.substr(at + kSuffix.size());
      const auto found = m_times.find(measured);
      if (found == m_times.end()) continue;
      printf("ratio %-60s %6.2fx its baseline\n", measured.c_str(), found->second / time);
    }
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
