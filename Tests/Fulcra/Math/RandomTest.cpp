/*
 * Tests the random sources. CRandom keeps its own state, and RandInt draws from the platform
 * sequence seeded through SeedRandom. RandFloat scales one platform draw from 0..32767 into [a, b]
 * and never leaves that range. Seeded with 1, the platform sequence starts 41, 18467.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "Fulcra/Math/CRandom.h"
#include "Fulcra/Math/RandFloat.h"
#include "Platform/System/Rand.h"

TEST(CRandom, NextFromZeroGives38) {
  CRandom random;
  EXPECT_EQ(random.Next(), 38);
  // From seed 0, one step returns 38 and leaves the seed at 0x269EC3.
  EXPECT_EQ(random.GetSeed(), 0x269EC3u);
  random.SetSeed(1);
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
}

TEST(CRandom, KeepsItsOwnState) {
  Platform::SeedRand(1);
  CRandom random(1);
  random.Next();
  // Stepping CRandom left the platform sequence at its first draw, 41.
  EXPECT_EQ(Platform::Rand(), 41);
}

TEST(RandInt, IsThePlatformSequenceSeededThroughTheEngine) {
  SeedRandom(1);
  EXPECT_EQ(RandInt(), 41);
  // RandInt consumed the first draw, so the platform gives the second.
  EXPECT_EQ(Platform::Rand(), 18467);
  Platform::SeedRand(1);
  EXPECT_EQ(RandInt(), 41);
}

TEST(RandFloat, EmptyOrReversedRangeGivesAWithoutDrawing) {
  const struct { float a, b; } kCases[] = {{5, 5}, {5, 2}};
  for (const auto& c : kCases) {
    Platform::SeedRand(1);
    EXPECT_EQ(RandFloat(c.a, c.b), c.a);
    // Still 41, because RandFloat draws nothing when b is not above a.
    EXPECT_EQ(Platform::Rand(), 41) << "a number was drawn for " << c.a << ", " << c.b;
  }
}

TEST(RandFloat, ScalesTheDrawIntoTheRange) {
  // Seeded with 1 the runtime draws 41, then 18467.
  Platform::SeedRand(1);
  EXPECT_FLOAT_EQ(RandFloat(0, 32767), 41);
  // The second draw, 18467, maps to -1 + 2 * 18467 / 32767.
  EXPECT_FLOAT_EQ(RandFloat(-1, 1), static_cast<float>(-1 + 2.0f * 18467 / 32767.0));
}

// The highest draw gives b itself, never a float step above it; the lowest gives a.
TEST(RandFloat, NeverLeavesTheRange) {
  const uint32_t kSeedDrawing32767 = 4028364353u;
  const uint32_t kSeedDrawing0 = 2708534849u;
  Platform::SeedRand(kSeedDrawing32767);
  EXPECT_EQ(RandFloat(-0.35f, 0.35f), 0.35f);
  std::mt19937 ranges(5);
  std::uniform_real_distribution<float> bound(-1000.0f, 1000.0f);
  std::uniform_int_distribution<int> scale(-6, 6);
  int outside = 0;
  // Random ranges at scales from 1e-6 to 1e6 are each tried with the seeds that draw the two
  // extremes, plus one more seed; any value outside the range is counted.
  for (int i = 0; i < 100000; ++i) {
    const float power = std::pow(10.0f, static_cast<float>(scale(ranges)));
    float a = bound(ranges) * power, b = bound(ranges) * power;
    if (b < a) std::swap(a, b);
    for (const uint32_t seed : {kSeedDrawing32767, kSeedDrawing0, static_cast<uint32_t>(i)}) {
      Platform::SeedRand(seed);
      const float value = RandFloat(a, b);
      if (value < a || value > b) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
}
