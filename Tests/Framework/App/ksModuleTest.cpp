/*
 * Checks that a module's Start and Stop return true and call its hooks only when the running flag
 * changes, and that GetPriority gives 8, 4 and 0 for the asset, script and sound ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/App/ksModule.h"

using namespace Kestrom;

namespace {

class CCountingModule : public IModule {
 public:
  explicit CCountingModule(int32_t id) : IModule("CountingModule", id) {}

  std::string m_szLog;

 protected:
  // Logs "s?" or "t?" if a hook sees the wrong running state. The expected "ST" therefore shows
  // that the flag is set before OnStart runs and is cleared only after OnStop.
  void OnStart() override { m_szLog += IsRunning() ? "S" : "s?"; }
  void OnStop() override { m_szLog += IsRunning() ? "T" : "t?"; }
};

}  // namespace

TEST(Module, WorkRunsOnlyWhenTheRunningFlagChanges) {
  CCountingModule module(MODULE_RENDER);
  EXPECT_FALSE(module.Stop());
  EXPECT_TRUE(module.Start());
  EXPECT_FALSE(module.Start());
  EXPECT_TRUE(module.IsRunning());
  EXPECT_TRUE(module.Stop());
  EXPECT_FALSE(module.Stop());
  EXPECT_FALSE(module.IsRunning());
  // Started, it counts as running; stopping, it releases while it still runs.
  EXPECT_EQ(module.m_szLog, "ST");
}

TEST(Module, PriorityFallsWithTheId) {
  EXPECT_EQ(CCountingModule(MODULE_ASSET).GetPriority(), 8);
  EXPECT_EQ(CCountingModule(MODULE_SCRIPT).GetPriority(), 4);
  EXPECT_EQ(CCountingModule(MODULE_SOUND).GetPriority(), 0);
}
