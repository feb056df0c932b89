/*
 * Pins how RoundToInt treats its edge cases. Halves round away from zero. Values past the int
 * range, infinity included, clamp to the ends the test names. NaN gives 0.
 */
#include "Src/Game/PN_IntegerText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(IntegerText, RoundingClampsIntoTheInts) {
  EXPECT_EQ(Pannato::RoundToInt(12.5f), 13);
  EXPECT_EQ(Pannato::RoundToInt(-2.5f), -3);
  EXPECT_EQ(Pannato::RoundToInt(1e20f), 2147483520);
  EXPECT_EQ(Pannato::RoundToInt(-1e20f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Pannato::RoundToInt(std::numeric_limits<float>::infinity()), 2147483520);
  EXPECT_EQ(Pannato::RoundToInt(std::nanf("")), 0);
}

}  // namespace
