#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Fulcra/Core/CStringHashMap.h"

namespace {

// Resource-like names, looked up in a different case than stored, as the registries do.
std::vector<std::string> MakeNames(int64_t count, const char* stem = "Item") {
  std::vector<std::string> names;
  for (int64_t i = 0; i < count; ++i)
    names.push_back("Textures\\Kitchen\\" + std::string(stem) + std::to_string(i) + ".dds");
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

// The framework's maps have 113 buckets whatever they hold. The map holds the names of
// MakeNames(count); the look-ups are of the given stem, so another stem looks up names that
// aren't there.
void FindNames(benchmark::State& state, const char* stem) {
  CStringHashMap<int> map(113);
  int value = 0;
  for (const std::string& name : MakeNames(state.range(0))) map.Insert(Upper(name).c_str(), &value);
  const std::vector<std::string> lookUps = MakeNames(state.range(0), stem);
  for (auto _ : state) {
    for (const std::string& name : lookUps) benchmark::DoNotOptimize(map.FindEntry(name.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The library map is given its names already folded: it does no case folding of its own.
void FindNamesBaseline(benchmark::State& state, const char* stem) {
  std::unordered_map<std::string, int*> map;
  int value = 0;
  for (const std::string& name : MakeNames(state.range(0))) map.emplace(Upper(name), &value);
  std::vector<std::string> lookUps = MakeNames(state.range(0), stem);
  for (std::string& name : lookUps) name = Upper(name);
  for (auto _ : state) {
    for (const std::string& name : lookUps) benchmark::DoNotOptimize(map.find(name));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

static void BM_StringHashMapFind(benchmark::State& state) { FindNames(state, "Item"); }
BENCHMARK(BM_StringHashMapFind)->Arg(16)->Arg(256)->Arg(2048);

static void BM_StringHashMapFind_Baseline(benchmark::State& state) { FindNamesBaseline(state, "Item"); }
BENCHMARK(BM_StringHashMapFind_Baseline)->Arg(16)->Arg(256)->Arg(2048);

static void BM_StringHashMapFindMiss(benchmark::State& state) { FindNames(state, "Other"); }
BENCHMARK(BM_StringHashMapFindMiss)->Arg(16)->Arg(256)->Arg(2048);

static void BM_StringHashMapFindMiss_Baseline(benchmark::State& state) { FindNamesBaseline(state, "Other"); }
BENCHMARK(BM_StringHashMapFindMiss_Baseline)->Arg(16)->Arg(256)->Arg(2048);
