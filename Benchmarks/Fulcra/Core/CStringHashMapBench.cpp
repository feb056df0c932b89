#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Fulcra/Core/CStringHashMap.h"

namespace {

// Resource-like names, looked up in a different case than stored, as the registries do.
std::vector<std::string> MakeNames(int64_t count) {
  std::vector<std::string> names;
  for (int64_t i = 0; i < count; ++i) names.push_back("Textures\\Kitchen\\Item" + std::to_string(i) + ".dds");
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

}  // namespace

// The framework's maps have 113 buckets whatever they hold.
static void BM_StringHashMapFind(benchmark::State& state) {
  const std::vector<std::string> names = MakeNames(state.range(0));
  CStringHashMap<int> map(113);
  int value = 0;
  for (const std::string& name : names) map.Insert(Upper(name).c_str(), &value);
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(map.FindEntry(name.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringHashMapFind)->Arg(16)->Arg(256)->Arg(2048);

// The library map is given its names already folded: it does no case folding of its own.
static void BM_StringHashMapFind_Baseline(benchmark::State& state) {
  std::vector<std::string> names = MakeNames(state.range(0));
  for (std::string& name : names) name = Upper(name);
  std::unordered_map<std::string, int*> map;
  int value = 0;
  for (const std::string& name : names) map.emplace(name, &value);
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(map.find(name));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StringHashMapFind_Baseline)->Arg(16)->Arg(256)->Arg(2048);
