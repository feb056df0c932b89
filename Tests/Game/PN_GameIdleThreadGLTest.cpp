// The idle callback on a thread of its own, as the idle sensor calls it, while "Game" is
// entered and left three times: the context and its sound player come and go under the
// game lock, so the callback never reaches one being deleted.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "Src/Game/PN_GameMain.h"
#include "Src/Game/PN_SoundPlayer.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Tests/Game/GameKit.h"

namespace {

TEST(GameIdleThread, TheCallbackRunsWhileTheGameIsEnteredAndLeftThreeTimes) {
  CWorkingFolder restore(std::filesystem::current_path().string());
  CTempFolder data;
  CScopedEnvironment appData("APPDATA", data.GetPath().c_str());
  CRecordingScreens screens;
  std::atomic<bool> stop{false};
  std::atomic<int> calls{0};
  std::thread sensor([&] {
    while (!stop) {
      GameFrameCallback();
      ++calls;
      std::this_thread::yield();
    }
  });
  int entries = 0;
  CGameRun run(screens, [&entries](CGameRun& game) {
    if (game.Frame() % 4 == 0) {
      ++entries;
      if (entries < 3) game.EnterGame();
    }
    return entries < 3;
  });
  run.m_bQuitWhenLeft = false;
  const bool ran = run.Run();
  stop = true;
  sensor.join();
  ASSERT_TRUE(ran);
  EXPECT_EQ(entries, 3);
  EXPECT_GT(calls, 0);
  Pannato::g_bIdleRan = false;
}

}  // namespace
