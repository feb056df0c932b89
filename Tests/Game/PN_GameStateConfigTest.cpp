/*
 * Checks that CGameStateConfig::Assign keeps in-range levels and profiles and replaces others,
 * counting the assertion reports each case raises.
 */
#include "Src/Game/PN_GameStateConfig.h"

#include <gtest/gtest.h>

#include "Support/CaughtAssertions.h"

namespace {

struct SConfigCase {
  int32_t level;
  int32_t profile;
  int32_t readLevel;
  int32_t readProfile;
  size_t reports;
};

// For example, {-1, 3}: both are out of range, so they read as 0 and -1 with two reports. In {5,
// -2}, only the profile is replaced, with one report.
const SConfigCase kConfigs[] = {
    {0, -1, 0, -1, 0}, {74, 2, 74, 2, 0}, {19, 0, 19, 0, 0},     {75, 1, 0, 1, 1},
    {-1, 3, 0, -1, 2}, {5, -2, 5, -1, 1}, {1 << 30, 0, 0, 0, 1},
};

TEST(GameStateConfig, ReadsLevelsOutside0To74AsLevel0AndProfilesOutsideAsNone) {
  for (const SConfigCase& c : kConfigs) {
    // Created once per case, so reports do not carry over between rows.
    SCaughtAssertions caught;
    Pannato::CGameStateConfig config;
    config.Assign(Pannato::CGameStateConfig(c.level, c.profile));
    EXPECT_EQ(config.GetLevel(), c.readLevel) << c.level;
    EXPECT_EQ(config.GetProfile(), c.readProfile) << c.profile;
    EXPECT_EQ(caught.messages.size(), c.reports) << c.level << " " << c.profile;
  }
}

}  // namespace
