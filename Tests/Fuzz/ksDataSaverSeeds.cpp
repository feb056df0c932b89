// A good save of the program's record size, the same cut short, and one with a byte flipped.
#include <cstdint>

#include "Fulcra/Save/SaveChecksum.h"
#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

const uint32_t kSaveSize = 3352;  // the 3340-byte record, padding and the trailer

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  FuzzSeeds::Seed good(kSaveSize);
  for (uint32_t i = 0; i < 3340; ++i) good[i] = static_cast<uint8_t>(i * 7);
  SaveChecksum(good.data(), kSaveSize);
  FuzzSeeds::Seed flipped = good;
  flipped[100] ^= 0x20;
  return {good, FuzzSeeds::Seed(good.begin(), good.begin() + 2000), flipped};
}

const FuzzSeeds kSeeds("ksDataSaverFuzz", MakeSeeds);

}  // namespace
