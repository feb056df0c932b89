/*
 * Checks Platform::Rand against fixed sequences for seeds 1 and 0, its range 0..kRandMax, and that
 * a new thread starts from seed 1.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/System/Rand.h"

namespace {

std::vector<int> Draw(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(Platform::Rand());
  return values;
}

}  // namespace

TEST(Rand, FollowsTheRuntimeSequence) {
  Platform::SeedRand(1);
  EXPECT_EQ(Draw(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  Platform::SeedRand(0);
  EXPECT_EQ(Draw(3), (std::vector<int>{38, 7719, 21238}));
}

TEST(Rand, StaysWithinRandMax) {
  Platform::SeedRand(12345);
  for (int value : Draw(10000)) {
    ASSERT_GE(value, 0);
    ASSERT_LE(value, Platform::kRandMax);
  }
}

TEST(Rand, EachThreadStartsFromSeedOne) {
  Platform::SeedRand(99);
  int first = -1;
  // The main thread's seed 99 doesn't reach the new thread, whose first draw matches seed 1's.
  std::thread([&first] { first = Platform::Rand(); }).join();
  EXPECT_EQ(first, 41);
}
