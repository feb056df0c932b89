#include <gtest/gtest.h>

#include "Tests/Game/DemoKitchenScene.h"

using namespace Pannato;

namespace {

uint8_t Red(uint32_t colour) { return uint8_t(colour >> 16); }
uint8_t Blue(uint32_t colour) { return uint8_t(colour); }

}  // namespace

TEST(KitchenGL, TheTableAndThePropsOfTheUpgradeLevelAreDrawn) {
  RunRenderEngine([] {
    SKitchenScene s;
    s.level.ApplyUpgrades();
    EXPECT_NE(s.PixelAt(0.0f, -0.6f) & 0x00FFFFFF, 0u) << "the counter";
    EXPECT_NE(s.PixelAt(0.0f, 0.45f) & 0x00FFFFFF, 0u) << "the back wall";
    // The lamp: blue at level 0, warm at level 2.
    const uint32_t base = s.PixelAt(-0.9f, 0.75f);
    EXPECT_GT(Blue(base), 230) << std::hex << base;
    EXPECT_LT(Red(base), 110) << std::hex << base;
    s.profile.m_aUpgrades[0][kUpgradeEnvironmentLevelWord + 0] = 2;
    s.level.ApplyUpgrades();
    const uint32_t upgraded = s.PixelAt(-0.9f, 0.75f);
    EXPECT_GT(Red(upgraded), 170) << std::hex << upgraded;
    EXPECT_LT(Blue(upgraded), 180) << std::hex << upgraded;
  });
}
