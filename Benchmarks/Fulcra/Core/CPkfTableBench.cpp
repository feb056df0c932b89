#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"

namespace {

// Version 0x100 with the one extension "TXT"; the trie follows.
const std::vector<uint8_t> kHeader = {0x00, 0x01, 0x09, 0x00, 'T', 'X', 'T', 0, 0};

// A leaf of the trie's list: the skip, the segment (ending with the ".txt" number), its end and
// a record.
void AppendLeaf(std::vector<uint8_t>& table, const std::string& name) {
  const size_t skip = name.size() + 1 + 1 + 9;
  if (skip >= 0x80) table.push_back(static_cast<uint8_t>(0x80 | skip >> 7));
  table.push_back(static_cast<uint8_t>(skip & 0x7F));
  table.insert(table.end(), name.begin(), name.end());
  table.push_back(1);
  table.insert(table.end(), 10, 0);
}

std::vector<uint8_t> TableOf(const std::vector<std::string>& names) {
  std::vector<uint8_t> table = kHeader;
  for (const std::string& name : names) AppendLeaf(table, name);
  table.push_back(0);
  return table;
}

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = "F";
    names.push_back(name += std::to_string(i));
  }
  return names;
}

const int kSiblings = 1000000;

// One list of leaves "F0.txt" to "F999999.txt", each skip one byte.
const std::vector<uint8_t>& Table() {
  static const std::vector<uint8_t> table = TableOf(Numbered(kSiblings));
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

// A list just long enough for an index, its last leaf named with 250 characters: looked up by
// that name and by one that differs in its last character, through the index and in order.
const std::string kLongName = std::string(249, 'L') + "Z";

const CPkfTable& LongNameTable() {
  static const CPkfTable table = [] {
    std::vector<std::string> names = Numbered(2 * CPkfTable::kIndexedSiblings);
    names.push_back(kLongName);
    CPkfTable loaded;
    loaded.Load(TableOf(names));
    return loaded;
  }();
  return table;
}

template <typename LookUp>
void LookUpLongName(benchmark::State& state, const std::string& name, LookUp lookUp) {
  const std::string path = name + ".txt";
  const CPkfTable& table = LongNameTable();
  uint64_t offset = 0;
  uint64_t end = 0;
  if ((table.*lookUp)(path.c_str(), offset, end) !=
      (name == kLongName ? CPkfTable::ELookup::Found : CPkfTable::ELookup::NotFound)) {
    state.SkipWithError("the long name answers wrongly");
  }
  for (auto _ : state) benchmark::DoNotOptimize((table.*lookUp)(path.c_str(), offset, end));
}

const std::string kLongMiss = std::string(249, 'L') + "Y";

void BM_PkfLongNameFound(benchmark::State& state) { LookUpLongName(state, kLongName, &CPkfTable::Lookup); }
void BM_PkfLongNameFound_Baseline(benchmark::State& state) {
  LookUpLongName(state, kLongName, &CPkfTable::LookupInOrder);
}
void BM_PkfLongNameMissed(benchmark::State& state) { LookUpLongName(state, kLongMiss, &CPkfTable::Lookup); }
void BM_PkfLongNameMissed_Baseline(benchmark::State& state) {
  LookUpLongName(state, kLongMiss, &CPkfTable::LookupInOrder);
}

const int kNamesIndexed = 1 << 16;
const uint64_t kFnvBasis = 14695981039346656037ull;

uint64_t Fnv1a(uint64_t hash, const std::string& bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return hash;
}

// 65,536 names of 48 characters whose FNV-1a hashes (the extension's number after the name)
// share their low 17 bits, all an index of 131,072 slots looks at. The low bits of FNV-1a
// depend on the low bits alone, so each name is sixteen blocks of three characters, each block
// one of a pair that leaves the low bits alike. Empty when no pair is found.
std::vector<std::string> CollidingNames() {
  const uint64_t low = (1u << 17) - 1;
  uint64_t hash = kFnvBasis;
  std::vector<std::string> names = {""};
  for (int block = 0; block < 16; ++block) {
    std::map<uint64_t, std::string> blocks;  // by the low bits they leave
    std::string pair[2];
    for (int i = 0; i < 48 * 48 * 48 && pair[0].empty(); ++i) {
      const std::string candidate = {static_cast<char>('0' + i % 48), static_cast<char>('0' + i / 48 % 48),
                                     static_cast<char>('0' + i / 48 / 48)};
      const auto [same, fresh] = blocks.emplace(Fnv1a(hash, candidate) & low, candidate);
      if (!fresh) pair[0] = same->second, pair[1] = candidate;
    }
    if (pair[0].empty()) return {};
    hash = Fnv1a(hash, pair[0]);
    std::vector<std::string> longer;
    for (const std::string& name : names) longer.insert(longer.end(), {name + pair[0], name + pair[1]});
    names.swap(longer);
  }
  return names;
}

// As many names of the same length, drawn at random from the same characters.
std::vector<std::string> OrdinaryNames() {
  std::mt19937 random(65536);
  std::uniform_int_distribution<int> character('0', '_');
  std::vector<std::string> names(kNamesIndexed);
  for (std::string& name : names) {
    for (int i = 0; i < 48; ++i) name += static_cast<char>(character(random));
  }
  return names;
}

void LoadEvery(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  for (auto _ : state) {
    CPkfTable table;
    if (!table.Load(bytes)) state.SkipWithError("table refused");
    benchmark::DoNotOptimize(table);
  }
}

void BM_PkfIndexOfCollidingNames(benchmark::State& state) {
  static const std::vector<std::string> names = CollidingNames();
  static const std::vector<uint8_t> table = TableOf(names);
  if (names.size() != kNamesIndexed) state.SkipWithError("no names collide");
  LoadEvery(state, table);
}

void BM_PkfIndexOfCollidingNames_Baseline(benchmark::State& state) {
  static const std::vector<uint8_t> table = TableOf(OrdinaryNames());
  LoadEvery(state, table);
}

}  // namespace

BENCHMARK(BM_PkfLookUpAmongSiblings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLookUpAmongSiblings_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLongNameFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLongNameFound_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLongNameMissed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfLongNameMissed_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PkfIndexOfCollidingNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PkfIndexOfCollidingNames_Baseline)->Unit(benchmark::kMillisecond);
