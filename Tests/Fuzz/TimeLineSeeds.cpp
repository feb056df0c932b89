// Time lines as effect files write them, each with a duration in front.
#include <cstring>
#include <string>

#include "Tests/Fuzz/FuzzSeeds.h"

namespace {

// Lays out a seed as the fuzz target reads it: the float duration's raw bytes first, then the text
// with no terminator.
FuzzSeeds::Seed Seed(float duration, const std::string& text) {
  FuzzSeeds::Seed seed(sizeof(duration));
  memcpy(seed.data(), &duration, sizeof(duration));
  seed.insert(seed.end(), text.begin(), text.end());
  return seed;
}

// Besides plain curves, the seeds include a comma decimal, a first key after 0, a repeated time, a
// zero duration with a single key, and keys out of order.
std::vector<FuzzSeeds::Seed> TimeLines() {
  return {Seed(1.0f, "0|0;1|0"),
          Seed(0.5f, "0|0;0.5|1;1|0"),
          Seed(1.2f, "0|255;0.6|255;1|0"),
          Seed(2.0f, "0|0;0,3|-2;1|-8"),
          Seed(0.1f, "0.5|2;1|4"),
          Seed(1.0f, "0|0;0.5|0;0.5|1;1|1"),
          Seed(0.0f, "0|1"),
          Seed(1.0f, "1|5;0|1;0.5|3")};
}

const FuzzSeeds kTimeLine("TimeLineFuzz", TimeLines);

}  // namespace
