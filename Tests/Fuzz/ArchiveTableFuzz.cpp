// The archive's table file is read from disk as it comes: any bytes must load or be
// refused, and any look-up must find a file inside the parts, miss, or report damage,
// never read outside the table; the indexes must answer as the walk in order does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Fulcra/Core/CPkfTable.h"
#include "Tests/Fuzz/ArchiveTablePaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPkfTable table;
  if (!table.Load(std::vector<uint8_t>(data, data + size))) return 0;
  const uint64_t partCount = table.GetHeader().m_nPartCount;
  for (const char* path : kArchiveTablePaths) {
    uint64_t offset = 0;
    uint64_t end = 0;
    const CPkfTable::ELookup found = table.Lookup(path, offset, end);
    uint64_t walkedOffset = 0;
    uint64_t walkedEnd = 0;
    if (table.LookupInOrder(path, walkedOffset, walkedEnd) != found) __builtin_trap();
    if (found != CPkfTable::ELookup::Found) continue;
    if (walkedOffset != offset || walkedEnd != end) __builtin_trap();
    const bool inParts = offset <= end && (offset >> CPkfTable::kPartShift) < partCount &&
                         (end == offset || ((end - 1) >> CPkfTable::kPartShift) < partCount);
    if (!inParts) __builtin_trap();
  }
  return 0;
}
