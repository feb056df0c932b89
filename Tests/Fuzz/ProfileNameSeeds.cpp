// Frames typing a short English name, a Russian one with Backspace, and a run of euro signs.
#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  const uint8_t typed1 = 16 | (1 << 5), typed2 = 16 | (2 << 5), typed3 = 16 | (3 << 5);
  FuzzSeeds::Seed english = {0, 'A', 0, 'D', 0, '7', 2, 'A', 2, 8, 1, 'Z', 4};
  FuzzSeeds::Seed russian = {1, 'A', typed2, 0xD1, 0x84, 219, typed2, 0xD1, 0x85, 0, 1, 'B', typed1, 'x'};
  FuzzSeeds::Seed euros = {1};
  for (int i = 0; i < 8; ++i) euros.insert(euros.end(), {'E', typed3, 0xE2, 0x82, 0xAC});
  return {english, russian, euros};
}

const FuzzSeeds kSeeds("ProfileNameFuzz", MakeSeeds);

}  // namespace
