/*
 * Creates the profiler on its first GetInstance and derives ticks per microsecond from the steady
 * clock's period.
 */
#include "Fulcra/Debug/CProfiler.h"

#include <chrono>
#include <memory>

CProfiler::CProfiler() {
  using Counter = std::chrono::steady_clock;
  const int64_t ticksPerSecond = Counter::period::den / Counter::period::num;
  // A nanosecond period gives 1000000000 / 1000000 = 1000.
  m_nTicksPerMicrosecond = ticksPerSecond / 1000000;
}

CProfiler* CProfiler::GetInstance() {
  static std::unique_ptr<CProfiler> instance(new CProfiler());
  return instance.get();
}
