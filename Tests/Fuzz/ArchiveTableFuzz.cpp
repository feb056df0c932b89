// The archive's table file is read from disk as it comes: any bytes must load or be
// refused, and any look-up must find a file inside the parts, miss, or report damage,
// never read outside the table.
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
    if (table.Lookup(path, offset, end) != CPkfTable::ELookup::Found) continue;
    const bool inParts = offset <= end && (offset >> CPkfTable::kPartShift) < partCount &&
                         (end == offset || ((end - 1) >> CPkfTable::kPartShift) < partCount);
    if (!inParts) __builtin_trap();
  }
  return 0;
}
