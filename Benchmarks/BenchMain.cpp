// Runs every benchmark and, for each one named "<name>_Baseline", prints how many times
// slower "<name>" ran than its baseline in the same run (absolute times vary by machine).
// The program fails, naming them, when a benchmark could not run or the run ended early.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "BenchRunGuard.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(NoteRan noteRan) : m_fnNoteRan(std::move(noteRan)) {}

  bool ReportContext(const Context& context) override {
    m_bRunning = true;
    return ConsoleReporter::ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (m_Ran.insert(name).second) m_fnNoteRan(name);
      if (run.error_occurred) m_Failed.emplace(name, run.error_message);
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
      // Far below 1 in three figures: a look-up 40,000 times quicker than its walk is no "0.00x".
      const double ratio = found->second / time;
      printf(ratio < 0.01 ? "ratio %-60s %9.3gx its baseline\n" : "ratio %-60s %9.2fx its baseline\n", measured.c_str(),
             ratio);
    }
  }

  // 0 when each of the matched benchmarks ran without an error (or they were only listed); 1
  // when none matched, which the library has said.
  int CheckEveryOneRan(size_t matched) const {
    if (matched == 0) return 1;
    if (!m_bRunning) return 0;
    for (const auto& [name, message] : m_Failed)
      fprintf(stderr, "pannato_bench: %s could not run: %s\n", name.c_str(), message.c_str());
    if (m_Ran.size() < matched) fprintf(stderr, "pannato_bench: %zu of %zu benchmarks ran\n", m_Ran.size(), matched);
    return m_Failed.empty() && m_Ran.size() >= matched ? 0 : 1;
  }

 private:
  NoteRan m_fnNoteRan;
  bool m_bRunning = false;
  std::set<std::string> m_Ran;
  std::map<std::string, std::string> m_Failed;
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  benchmark::Initialize(&argc, argv);
  const int status = RunToTheEnd(arguments, [](const NoteRan& noteRan) {
    RatioReporter reporter(noteRan);
    const size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    return reporter.CheckEveryOneRan(matched);
  });
  benchmark::Shutdown();
  return status;
}
