#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"

namespace {

const int kSiblings = 1000000;

// A table of version 0x100 whose trie is one list of leaves "F0.txt" to "F999999.txt": each a
// one-byte skip, the segment with the ".txt" number, and a record.
std::vector<uint8_t> TableOfSiblings() {
  std::vector<uint8_t> table = {0x00, 0x01, 0x09, 0x00, 'T', 'X', 'T', 0, 0};
  for (int i = 0; i < kSiblings; ++i) {
    const std::string digits = std::to_string(i);
    table.push_back(static_cast<uint8_t>(1 + digits.size() + 1 + 1 + 9));
    table.push_back('F');
    table.insert(table.end(), digits.begin(), digits.end());
    table.push_back(1);
    const uint8_t record[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    table.insert(table.end(), record, record + sizeof(record));
  }
  table.push_back(0);
  return table;
}

const std::vector<uint8_t>& Table() {
  static const std::vector<uint8_t> table = TableOfSiblings();
  return table;
}

const char kLast[] = "f999999.txt";

void BM_PkfLookUpAmongSiblings(benchmark::State& state) {
  CPkfTable table;
  if (!table.Load(Table())) state.SkipWithError("table refused");
  for (auto _ : state) {
    uint64_t offset = 0;
    uint64_t end = 0;
    benchmark::DoNotOptimize(table.Lookup(kLast, offset, end));
  }
}

// The walk that tries every sibling in order before the last, over the same bytes.
void BM_PkfLookUpAmongSiblings_Baseline(benchmark::State& state) {
  const std::vector<uint8_t>& table = Table();
  const char key[] = "F999999\x01";
  for (auto _ : state) {
    size_t node = 9;
    while (table[node] != 0 && strcmp(reinterpret_cast<const char*>(&table[node + 1]), key) != 0) {
      node += 1 + table[node];
    }
    benchmark::DoNotOptimize(node);
  }
}

}  // namespace

BENCHMARK(BM_PkfLookUpAmongSiblings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLookUpAmongSiblings_Baseline)->Unit(benchmark::kMicrosecond);
