#include <benchmark/benchmark.h>

#include <string>

#include "Fulcra/Core/CStr.h"

// Appending characters one by one: the capacity rule grows in 32-byte steps.
static void BM_CStrAppend(benchmark::State& state) {
  for (auto _ : state) {
    CStr s;
    for (int64_t i = 0; i < state.range(0); ++i) s += 'x';
    benchmark::DoNotOptimize(s.GetText());
  }
}
BENCHMARK(BM_CStrAppend)->Arg(64)->Arg(4096);

static void BM_CStrAppend_Baseline(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (int64_t i = 0; i < state.range(0); ++i) s += 'x';
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_CStrAppend_Baseline)->Arg(64)->Arg(4096);
