/*
 * Checks CAppConfig's full-screen setting against a running engine, first set directly and then
 * driven by the save module's global record.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Framework/App/ksAppConfig.h"
#include "Framework/App/ksDataSaver.h"
#include "Framework/App/ksSaveModule.h"
#include "Support/EngineFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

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

TEST(AppConfigEngine, FullScreenFollowsTheSavesGlobalFlagWhileTheSaveModuleRuns) {
  TestSupport::RunEngine([](int) {
    CTempFolder temp;
    // Saves go under the temporary folder for the length of the test.
    CScopedEnvironment appData("APPDATA", temp.GetPath().c_str());
    CAppConfig config;
    Kestrom::CSaveModule module;
    module.Start();
    config.ConfigureFromSaves();  // no saver yet
    EXPECT_FALSE(config.IsFullscreen());
    module.CreateDataSaver("Pannato", 12, true);
    uint8_t* record = static_cast<uint8_t*>(module.GetDataSaver()->GetRecord());
    // Byte 8 of this 12-byte record holds the full-screen flag.
    record[8] = 1;
    config.ConfigureFromSaves();
    EXPECT_TRUE(config.IsFullscreen());
    record[8] = 0;
    config.ConfigureFromSaves();
    EXPECT_FALSE(config.IsFullscreen());
    module.CreateDataSaver("Pannato", 8, true);  // too short to hold the flag
    // With a record too short, and below with the module stopped, ConfigureFromSaves leaves the
    // setting as it was.
    config.SetFullscreen(true);
    config.ConfigureFromSaves();
    EXPECT_TRUE(config.IsFullscreen());
    module.Stop();
    config.SetFullscreen(false);
    config.ConfigureFromSaves();
    EXPECT_FALSE(config.IsFullscreen());
  });
}
