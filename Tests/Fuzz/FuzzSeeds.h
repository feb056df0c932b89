#pragma once

#include <cstdint>
#include <vector>

// Each <Name>Seeds.cpp registers the seeds of the fuzz target <Name>Fuzz:
//   static const FuzzSeeds kSeeds("ArchiveTableFuzz", MakeSeeds);
struct FuzzSeeds {
  using Seed = std::vector<uint8_t>;
  using Function = std::vector<Seed> (*)();
  FuzzSeeds(const char* target, Function make);

  const char* m_szTarget;
  Function m_pMake;
  const FuzzSeeds* m_pNext;

  // A file of the source tree ("Content/..."), for seeds taken from the demo content.
  static Seed ReadSourceFile(const char* relative);
};
