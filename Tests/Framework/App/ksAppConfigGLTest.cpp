#include <gtest/gtest.h>

#include "Framework/App/ksAppConfig.h"
#include "Support/EngineFixture.h"

using Kestrom::CAppConfig;

TEST(AppConfigEngine, FullScreenSwitchesTheEngine) {
  TestSupport::RunEngine([](int) {
    CAppConfig config;
    EXPECT_FALSE(config.IsFullscreen());
    config.SetFullscreen(true);
    EXPECT_TRUE(config.IsFullscreen());
    config.SetFullscreen(false);
    EXPECT_FALSE(config.IsFullscreen());
  });
}
