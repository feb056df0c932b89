// Frames that take a bun to the plate and serve it, cook meat, collect money and throw
// things away in the fixture kitchen.
#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

std::vector<FuzzSeeds::Seed> MakeSeeds() {
  // (place, flags, value): places 0 and 1 are the spawners, 2 and 3 the plate and its box,
  // 4..7 the counter places and their money, 8 the grill, 9 the tray, 10 the trash.
  return {
      {0, 1, 50, 3, 1, 50, 0, 2, 50, 2, 1, 50, 4, 9, 50, 5, 17, 200, 5, 1, 50},
      {1, 1, 100, 8, 0, 255, 8, 0, 255, 8, 0, 255, 8, 0, 255, 9, 1, 50, 10, 1, 50},
      {0, 1, 10, 10, 1, 10, 0, 1, 10, 3, 1, 10, 2, 1, 10, 10, 1, 10, 200, 1, 10, 0, 3, 10},
  };
}

const FuzzSeeds kSeeds("KitchenInputFuzz", MakeSeeds);

}  // namespace
