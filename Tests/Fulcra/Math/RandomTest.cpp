#include <gtest/gtest.h>

#include "Fulcra/Math/CRandom.h"
#include "Fulcra/Math/RandFloat.h"
#include "Platform/System/Rand.h"

TEST(CRandom, NextFromZeroGives38) {
  CRandom random;
  EXPECT_EQ(random.Next(), 38);
  EXPECT_EQ(random.GetSeed(), 0x269EC3u);
  random.SetSeed(1);
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
}

TEST(CRandom, KeepsItsOwnState) {
  Platform::SeedRand(1);
  CRandom random(1);
  random.Next();
  EXPECT_EQ(Platform::Rand(), 41);
}

TEST(RandFloat, EmptyOrReversedRangeGivesAWithoutDrawing) {
  const struct { float a, b; } kCases[] = {{5, 5}, {5, 2}};
  for (const auto& c : kCases) {
    Platform::SeedRand(1);
    EXPECT_EQ(RandFloat(c.a, c.b), c.a);
    EXPECT_EQ(Platform::Rand(), 41) << "a number was drawn for " << c.a << ", " << c.b;
  }
}

TEST(RandFloat, ScalesTheDrawIntoTheRange) {
  // Seeded with 1 the runtime draws 41, then 18467.
  Platform::SeedRand(1);
  EXPECT_FLOAT_EQ(RandFloat(0, 32767), 41);
  EXPECT_FLOAT_EQ(RandFloat(-1, 1), static_cast<float>(-1 + 2.0f * 18467 / 32767.0));
}
